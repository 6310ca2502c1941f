#pragma once

#include <cmath>
#include <memory>

#include "framework/values/YValue.h"

// Puts a square law between a control and a value: control position p moves
// the wrapped value to position p², so the low end of its range gets most of
// the travel. Plain steps move the control position by 0.001; everything else
// (text, storage, range, accelerated steps) is the wrapped value's. One
// thread at a time.
class YValueScaleSqr : public YValue
{
public:
    // Borrows a value that must outlive the wrapper.
    explicit YValueScaleSqr(YValue& wrapped) noexcept : wrapped_(&wrapped) {}
    // Owns the value and deletes it with itself.
    explicit YValueScaleSqr(std::unique_ptr<YValue> wrapped) noexcept
        : owned_(std::move(wrapped)), wrapped_(owned_.get())
    {
    }

    YString ToText() override { return wrapped_->ToText(); }
    void FromText(const YString& text) override { wrapped_->FromText(text); }
    bool SetDefault() override { return wrapped_->SetDefault(); }
    bool SaveToXML(YXMLItem& item) override { return wrapped_->SaveToXML(item); }
    void LoadFromXML(YXMLItem& item) override { wrapped_->LoadFromXML(item); }
    void LoadDefinition(YXMLItem& element) override { wrapped_->LoadDefinition(element); }
    const YCharFilter::Interface& GetCharFilter() const override { return wrapped_->GetCharFilter(); }
    YString GetText() override { return wrapped_->GetText(); }
    YString FormatText() const override { return wrapped_->GetText(); }
    YContent GetContentAt(double x) const override { return wrapped_->GetContentAt(Forward(x)); }
    bool SetText(const YString& text) override { return wrapped_->SetText(text); }
    bool ParseText(const YString& text) override { return wrapped_->SetText(text); }
    void Validate() override { wrapped_->Validate(); }
    bool StepAccelerated(int n, int p) override { return wrapped_->StepAccelerated(n, p); }
    bool Step(int n) override;
    double GetNormalized() const override { return Inverse(wrapped_->GetNormalized()); }
    bool SetNormalized(double x) override { return wrapped_->SetNormalized(Forward(x)); }
    int GetItemCount() const override { return wrapped_->GetItemCount(); }
    YContent GetItemContent(int index) const override { return wrapped_->GetItemContent(index); }
    bool SetItemIndex(int index) override { return wrapped_->SetItemIndex(index); }

    YValue& GetWrapped() const noexcept { return *wrapped_; }

protected:
    // Control position to wrapped position, and back.
    virtual double Forward(double x) const noexcept { return x * x; }
    virtual double Inverse(double x) const noexcept;

private:
    std::unique_ptr<YValue> owned_;
    YValue* wrapped_;
};

// The same with the law p^N (N = 4 in use).
template <int N>
class YValueScalePower final : public YValueScaleSqr
{
public:
    using YValueScaleSqr::YValueScaleSqr;

protected:
    double Forward(double x) const noexcept override { return std::pow(x, double(N)); }
    double Inverse(double x) const noexcept override { return std::pow(x, 1.0 / N); }
};
