/*
 * Edits the bank values of a multiparameter's targets and moves its Value to a bank's position.
 * The operations that rewrite banks hold a BankChange while they work and give up without a change
 * if the list isn't held. They touch the stored values and nothing else: a caller that wants the
 * targets to follow calls ApplyValue or GoToBank afterwards, once the locks are released. Sorting
 * and reversing cover the banks in use, while moving and single writes reach the whole array.
 */
#include "plugin/editors/YMultiParameterBanks.h"

#include <algorithm>
#include <vector>

#include "plugin/core/YAudioPlugin.h"
#include "plugin/core/YSettingsAccess.h"

namespace
{
using YMultiParameterBanks::BankValues;

// What blocks read is changed under the plug-in's locks, then the list's.
class BankChange
{
public:
    explicit BankChange(YMultiParameter& multiParameter)
        : access_(multiParameter.GetPlugin()), list_(multiParameter.GetPlugin(), multiParameter.GetTargetLock())
    {
    }
    bool IsHeld() const noexcept { return list_.IsHeld(); }

private:
    // Declaration order is lock order: access_ is built before list_ and destroyed after it, so
    // swapping the two members would swap the locks.
    YSettingsChange access_;
    YTargetListAccess list_;
};

int32_t BanksInUse(const YMultiParameter& multiParameter) noexcept
{
    return std::clamp(multiParameter.bankCount, 1, YMultiParameterParameter::kMaxBanks);
}

int32_t ClampBank(int32_t bank) noexcept
{
    return std::clamp(bank, 0, YMultiParameterParameter::kMaxBanks - 1);
}
} // namespace

double YMultiParameterBanks::PositionOfBank(int32_t bank, int32_t count) noexcept
{
    // With 5 banks, bank 2 lies at 2 / 4 = 0.5. A single bank gives 0.0, which also avoids
    // dividing by zero.
    return count > 1 ? std::clamp(double(bank) / double(count - 1), 0.0, 1.0) : 0.0;
}

void YMultiParameterBanks::GoToBank(YMultiParameter& multiParameter, int32_t bank)
{
    const double position = PositionOfBank(bank, BanksInUse(multiParameter));
    multiParameter.valueRecord.SetFloatValue(position);
    multiParameter.valueRecord.SetPreviousValue(position);
    multiParameter.ApplyValue(false);
}

void YMultiParameterBanks::SaveBank(YMultiParameter& multiParameter, int32_t bank)
{
    YAudioPlugin* plugin = multiParameter.GetPlugin();
    if (!plugin || bank < 0 || bank >= YMultiParameterParameter::kMaxBanks)
        return;
    // The parameters are read first: reading them takes no list lock.
    std::vector<int32_t> indices;
    {
        YTargetListAccess list(plugin, multiParameter.GetTargetLock());
        if (!list.IsHeld())
            return;
        for (int32_t i = 0; i < multiParameter.GetTargetCount(); ++i)
            indices.push_back(multiParameter.GetTarget(i).parameterIndex);
    }
    std::vector<float> values;
    // An index outside the plug-in's parameters still gets a value, 0.5, so values stays in step
    // with the targets by position.
    for (int32_t index : indices)
        values.push_back(index >= 0 && index < plugin->GetParameterCount() ? float(plugin->GetParameter(index)) : 0.5f);
    BankChange change(multiParameter);
    if (!change.IsHeld())
        return;
    // The list was released between the two accesses and may have changed its length, so the
    // shorter count limits the write.
    const int32_t count = std::min(multiParameter.GetTargetCount(), int32_t(values.size()));
    for (int32_t i = 0; i < count; ++i)
        multiParameter.GetTarget(i).banks[size_t(bank)] = values[size_t(i)];
}

void YMultiParameterBanks::MoveBankValue(BankValues& banks, int32_t from, int32_t to) noexcept
{
    from = ClampBank(from);
    to = ClampBank(to);
    // Moving 1 to 3 turns A B C D into A C D B; moving 3 to 1 turns it into A D B C. Equal indices
    // leave the array alone.
    if (from < to)
        std::rotate(banks.begin() + from, banks.begin() + from + 1, banks.begin() + to + 1);
    else if (to < from)
        std::rotate(banks.begin() + to, banks.begin() + from, banks.begin() + from + 1);
}

void YMultiParameterBanks::MoveBank(YMultiParameter& multiParameter, int32_t from, int32_t to)
{
    BankChange change(multiParameter);
    if (!change.IsHeld())
        return;
    for (int32_t i = 0; i < multiParameter.GetTargetCount(); ++i)
        MoveBankValue(multiParameter.GetTarget(i).banks, from, to);
}

void YMultiParameterBanks::SortBanks(YMultiParameter& multiParameter, int32_t selected, SortDirection direction)
{
    struct Record
    {
        double key;
        int32_t bank;
    };
    BankChange change(multiParameter);
    if (!change.IsHeld())
        return;
    const int32_t targets = multiParameter.GetTargetCount();
    if (selected < 0 || selected >= targets)
        return;
    const int32_t count = BanksInUse(multiParameter);
    const BankValues& keys = multiParameter.GetTarget(selected).banks;
    std::array<Record, YMultiParameterParameter::kMaxBanks> records{};
    for (int32_t b = 0; b < count; ++b)
    {
        const double key = keys[size_t(b)];
        // Negating the key lets one rising sort serve both directions, and equal values keep their
        // order in both. Down with 0.2, 0.9, 0.5 sorts -0.9, -0.5, -0.2, so the banks are taken in
        // the order 1, 2, 0.
        records[size_t(b)] = Record{direction == SortDirection::Down ? -key : key, b};
    }
    std::stable_sort(records.begin(), records.begin() + count,
                     [](const Record& a, const Record& b) { return a.key < b.key; });
    for (int32_t i = 0; i < targets; ++i)
    {
        BankValues& banks = multiParameter.GetTarget(i).banks;
        // The copy is needed because the loop overwrites places that later banks still have to be
        // read from.
        const BankValues before = banks;
        for (int32_t b = 0; b < count; ++b)
            banks[size_t(b)] = before[size_t(records[size_t(b)].bank)];
    }
}

void YMultiParameterBanks::ReverseBanks(YMultiParameter& multiParameter)
{
    BankChange change(multiParameter);
    if (!change.IsHeld())
        return;
    const int32_t count = BanksInUse(multiParameter);
    for (int32_t i = 0; i < multiParameter.GetTargetCount(); ++i)
    {
        BankValues& banks = multiParameter.GetTarget(i).banks;
        std::reverse(banks.begin(), banks.begin() + count);
    }
}

void YMultiParameterBanks::SetBankValue(YMultiParameter& multiParameter, int32_t target, int32_t bank, float value)
{
    BankChange change(multiParameter);
    if (!change.IsHeld() || target < 0 || target >= multiParameter.GetTargetCount() || bank < 0 ||
        bank >= YMultiParameterParameter::kMaxBanks)
        return;
    multiParameter.GetTarget(target).banks[size_t(bank)] = std::clamp(value, 0.0f, 1.0f);
}
