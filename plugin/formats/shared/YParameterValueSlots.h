#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <utility>

// One value per parameter index (0 .. count - 1), each either a number or
// none, that any thread reads and writes without locks or allocation once
// sized. Sized on the main thread before processing starts.
class YParameterValueSlots
{
public:
    YParameterValueSlots() = default;
    explicit YParameterValueSlots(int32_t count);
    // Moved on the main thread while no other thread uses either.
    YParameterValueSlots(YParameterValueSlots&& other) noexcept { *this = std::move(other); }
    YParameterValueSlots& operator=(YParameterValueSlots&& other) noexcept;

    int32_t GetCount() const noexcept { return count_; }
    // False (nothing kept) for an index outside the slots.
    bool Keep(int32_t index, double value) noexcept;
    // Keep for the indices first .. first + count - 1; those outside the
    // slots are passed over.
    void KeepRange(int32_t first, const double* values, int32_t count) noexcept;
    void Forget(int32_t index) noexcept;
    void ForgetAll() noexcept;
    // The kept value; false when there is none.
    bool Find(int32_t index, double& value) const noexcept;

private:
    std::atomic<double>* Slot(int32_t index) const noexcept;

    int32_t count_ = 0;
    std::unique_ptr<std::atomic<double>[]> values_; // NaN where none is kept
    // False while every slot is NaN, so that forgetting nothing costs no walk.
    std::atomic<bool> anyKept_{false};
};

// What the plug-in last reported to its host for each parameter, so that the
// host's copy of that report coming back (an echo) changes nothing, while any
// other value the host sends is applied. Any thread, once sized.
class YHostEchoes
{
public:
    YHostEchoes() = default;
    explicit YHostEchoes(int32_t count) : reported_(count) {}

    // The plug-in reports the value to the host.
    void Expect(int32_t index, double value) noexcept { reported_.Keep(index, value); }
    // True when the host's value for the parameter is the plug-in's last
    // report (to single precision, which hosts may pass it through); any other
    // value ends the expectation: the host took over.
    bool IsEcho(int32_t index, double value) noexcept;
    void ForgetAll() noexcept { reported_.ForgetAll(); }

private:
    YParameterValueSlots reported_;
};

// The value the host last heard for each parameter: from the plug-in's
// reports, the host's own changes and the values it read. A report of every
// value (after a preset load, a slot switch, a morph step) then tells the
// host only of the parameters whose value it does not have. Any thread, once
// sized.
class YHostHeardValues
{
public:
    YHostHeardValues() = default;
    explicit YHostHeardValues(int32_t count) : heard_(count) {}

    void Heard(int32_t index, double value) noexcept { heard_.Keep(index, value); }
    void Heard(int32_t first, const double* values, int32_t count) noexcept { heard_.KeepRange(first, values, count); }
    int32_t GetCount() const noexcept { return heard_.GetCount(); }
    // True unless the host last heard this value of the parameter (exactly:
    // a host keeps what it was told).
    bool IsNews(int32_t index, double value) const noexcept;

private:
    YParameterValueSlots heard_;
};
