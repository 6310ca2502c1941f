/*
 * Holds one plug-in parameter as a real value of type T and converts it to and from the normalized
 * range 0 to 1 used towards the host. The setters for the value lead into SetNormalizedValue,
 * which either posts a request to the automation delegate or stores the value at once. A posted
 * request leaves the stored value alone until UpdateNormalizedValue is called. After construction
 * UpdateNormalizedValue is the one place that writes the value, and it reports the result to the
 * delegate if there is one.
 */
#pragma once

#include "sdk/aax/AAX_DisplayDelegates.h"
#include "sdk/aax/AAX_HostInterfaces.h"
#include "sdk/aax/AAX_IParameter.h"
#include "sdk/aax/AAX_TaperDelegates.h"

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

// A parameter whose real value has type T, mapped by a taper and shown by a
// display delegate (both copied).
template <typename T>
class AAX_CParameter : public AAX_IParameter
{
public:
    // A null identifier becomes an empty one. A bool parameter starts as Discrete with 2 steps,
    // any other type as Continuous with 128; SetType and SetNumberOfSteps can change this later.
    AAX_CParameter(AAX_CParamID identifier, const AAX_IString& name, T defaultValue,
                   const AAX_ITaperDelegate<T>& taperDelegate, const AAX_IDisplayDelegate<T>& displayDelegate,
                   bool automatable = false)
        : mIdentifier(identifier != nullptr ? identifier : ""), mName(name), mTaper(taperDelegate.Clone()),
          mDisplay(displayDelegate.Clone()), mAutomatable(automatable), mNumSteps(std::is_same_v<T, bool> ? 2 : 128),
          mType(std::is_same_v<T, bool> ? AAX_eParameterType_Discrete : AAX_eParameterType_Continuous)
    {
        // Constraining the default first puts the starting value within the taper's limits too. No
        // delegate is attached yet, so nothing is posted.
        mDefault = mTaper->ConstrainRealValue(defaultValue);
        mValue = mDefault;
    }

    // The delegate is called here, so it must outlive the parameter or be detached first with
    // SetAutomationDelegate(nullptr).
    ~AAX_CParameter() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->UnregisterParameter(Identifier());
    }

    T GetValue() const { return mValue; }
    // The value goes through the taper to normalized form and back, so the stored result can
    // differ from the argument by rounding.
    void SetValue(T value) { SetNormalizedValue(mTaper->RealToNormalized(value)); }
    T GetDefaultValue() const { return mDefault; }

    AAX_CParamID Identifier() const override { return mIdentifier.c_str(); }
    void SetName(const AAX_CString& name) override { mName = name; }
    const AAX_CString& Name() const override { return mName; }
    void AddShortenedName(const AAX_CString& name) override { mShortenedNames.push_back(name); }
    void ClearShortenedNames() override { mShortenedNames.clear(); }

    // Picks the longest name that fits numCharacters, or the shortest of all when none fits. With
    // the names "Frequency", "Freq" and "Frq", a limit of 5 gives "Freq" and a limit of 2 gives
    // "Frq". The reference may point into mShortenedNames, so adding or clearing shortened names
    // can invalidate it.
    const AAX_CString& ShortenedName(int32_t numCharacters) const override
    {
        const AAX_CString* best = nullptr;
        const AAX_CString* shortest = &mName;
        const auto consider = [&](const AAX_CString& candidate)
        {
            // The signed 64-bit cast keeps a negative limit negative in the comparison, so that
            // nothing fits it. On equal lengths the earlier candidate stays.
            if (int64_t(candidate.Length()) <= numCharacters &&
                (best == nullptr || candidate.Length() > best->Length()))
                best = &candidate;
            if (candidate.Length() < shortest->Length())
                shortest = &candidate;
        };
        consider(mName);
        for (const AAX_CString& s : mShortenedNames)
            consider(s);
        return best != nullptr ? *best : *shortest;
    }

    bool Automatable() const override { return mAutomatable; }

    // Leaves the old delegate before joining the new one, so the identifier is registered with one
    // delegate at a time. Null just detaches. The current value is not posted here.
    void SetAutomationDelegate(AAX_IAutomationDelegate* automationDelegate) override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->UnregisterParameter(Identifier());
        mAutomationDelegate = automationDelegate;
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->RegisterParameter(Identifier());
    }

    void Touch() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostTouchRequest(Identifier());
    }

    void Release() override
    {
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostReleaseRequest(Identifier());
    }

    void SetNormalizedValue(double normalizedValue) override
    {
        const double n = Clamp(normalizedValue);
        // Only an automatable parameter with a delegate asks the host first; GetValue may still
        // return the old value after this call.
        if (mAutomationDelegate != nullptr && mAutomatable)
            mAutomationDelegate->PostSetValueRequest(Identifier(), n);
        else
            UpdateNormalizedValue(n);
    }

    double GetNormalizedValue() const override { return mTaper->RealToNormalized(mValue); }

    void UpdateNormalizedValue(double normalizedValue) override
    {
        // Stored before posting because GetNormalizedValue reads mValue. The delegate therefore
        // receives what the taper made of the input, not the input itself.
        mValue = mTaper->NormalizedToReal(Clamp(normalizedValue));
        if (mAutomationDelegate != nullptr)
            mAutomationDelegate->PostCurrentValue(Identifier(), GetNormalizedValue());
    }

    void SetNormalizedDefaultValue(double normalizedDefault) override
    {
        mDefault = mTaper->NormalizedToReal(Clamp(normalizedDefault));
    }
    double GetNormalizedDefaultValue() const override { return mTaper->RealToNormalized(mDefault); }
    void SetToDefaultValue() override { SetNormalizedValue(GetNormalizedDefaultValue()); }

    void SetNumberOfSteps(uint32_t numSteps) override { mNumSteps = numSteps; }
    uint32_t GetNumberOfSteps() const override { return mNumSteps; }
    uint32_t GetStepValue() const override { return GetStepValueFromNormalizedValue(GetNormalizedValue()); }

    // Spreads the steps evenly so that the first is 0.0 and the last 1.0: with 128 steps, step 127
    // gives 127 / 127 = 1.0. Higher steps clamp to 1.0, and the test for more than one step avoids
    // dividing by zero.
    double GetNormalizedValueFromStep(uint32_t step) const override
    {
        return mNumSteps > 1 ? Clamp(double(step) / double(mNumSteps - 1)) : 0.0;
    }

    // Rounds to the nearest step, halves upwards: with 128 steps, 0.5 * 127 = 63.5 gives step 64.
    // Clamping first keeps the result between 0 and mNumSteps - 1.
    uint32_t GetStepValueFromNormalizedValue(double normalizedValue) const override
    {
        return mNumSteps > 1 ? uint32_t(std::lround(Clamp(normalizedValue) * (mNumSteps - 1))) : 0;
    }

    void SetType(AAX_EParameterType type) override { mType = type; }
    AAX_EParameterType GetType() const override { return mType; }

    bool GetValueString(AAX_CString* valueString) const override
    {
        return mDisplay->ValueToString(mValue, valueString);
    }
    bool GetValueString(int32_t maxNumChars, AAX_CString* valueString) const override
    {
        return mDisplay->ValueToString(mValue, maxNumChars, valueString);
    }

    // Converts text without changing the parameter. On failure *normalizedValue is left as it was.
    bool GetNormalizedValueFromString(const AAX_CString& valueString, double* normalizedValue) const override
    {
        T value{};
        if (normalizedValue == nullptr || !mDisplay->StringToValue(valueString, &value))
            return false;
        *normalizedValue = mTaper->RealToNormalized(value);
        return true;
    }

    bool GetStringFromNormalizedValue(double normalizedValue, AAX_CString& valueString) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(Clamp(normalizedValue)), &valueString);
    }

    bool GetStringFromNormalizedValue(double normalizedValue, int32_t maxNumChars,
                                      AAX_CString& valueString) const override
    {
        return mDisplay->ValueToString(mTaper->NormalizedToReal(Clamp(normalizedValue)), maxNumChars, &valueString);
    }

    // True means that the text was understood; on the request route the new value may not be
    // stored yet.
    bool SetValueFromString(const AAX_CString& valueString) override
    {
        T value{};
        if (!mDisplay->StringToValue(valueString, &value))
            return false;
        SetValue(value);
        return true;
    }

    bool GetValueAsBool(bool* value) const override { return Get<bool>(value); }
    bool GetValueAsInt32(int32_t* value) const override { return Get<int32_t>(value); }
    bool GetValueAsFloat(float* value) const override { return Get<float>(value); }
    bool GetValueAsDouble(double* value) const override { return Get<double>(value); }
    bool SetValueWithBool(bool value) override { return Set<bool>(value); }
    bool SetValueWithInt32(int32_t value) override { return Set<int32_t>(value); }
    bool SetValueWithFloat(float value) override { return Set<float>(value); }
    bool SetValueWithDouble(double value) override { return Set<double>(value); }

private:
    // NaN needs its own test because it fails both comparisons and would otherwise pass through
    // unchanged.
    static double Clamp(double n) noexcept { return std::isnan(n) ? 0.0 : (n < 0.0 ? 0.0 : (n > 1.0 ? 1.0 : n)); }

    // Succeeds only when U is exactly T; there is no conversion, so GetValueAsDouble on a float
    // parameter returns false and leaves the output untouched.
    template <typename U>
    bool Get(U* value) const
    {
        if constexpr (std::is_same_v<T, U>)
        {
            if (value == nullptr)
                return false;
            *value = mValue;
            return true;
        }
        return false;
    }

    // The same exact match as Get: SetValueWithInt32 on a float parameter returns false and
    // changes nothing.
    template <typename U>
    bool Set(U value)
    {
        if constexpr (std::is_same_v<T, U>)
        {
            SetValue(value);
            return true;
        }
        return false;
    }

    // Backs the pointer returned by Identifier, which stays valid for the life of the parameter.
    std::string mIdentifier;
    AAX_CString mName;
    std::vector<AAX_CString> mShortenedNames;
    std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
    std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
    bool mAutomatable;
    uint32_t mNumSteps;
    AAX_EParameterType mType;
    T mDefault{};
    T mValue{};
    // Not owned; null means that changes are stored directly.
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
};
