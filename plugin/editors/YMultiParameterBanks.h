#pragma once

#include <array>
#include <cstdint>

#include "plugin/modulation/YMultiParameter.h"

class YAudioPlugin;

// The bank operations of a multiparameter's settings window, on the
// multiparameter itself. Blocks blend the bank values, so every change is
// made under the plug-in's editor and processing locks and the
// multiparameters' list lock (nothing inside allocates or waits for more).
// Main thread.
namespace YMultiParameterBanks
{
using BankValues = std::array<float, YMultiParameterParameter::kMaxBanks>;

enum class SortDirection
{
    Up = 0,
    Down = 1,
};

// The position of bank b among count banks: b / (count - 1).
double PositionOfBank(int32_t bank, int32_t count) noexcept;
// The multiparameter's Value becomes bank b's position and the targets are
// set from it.
void GoToBank(YMultiParameter& multiParameter, int32_t bank);
// Every target's bank b takes its parameter's current normalised value.
void SaveBank(YMultiParameter& multiParameter, int32_t bank);
// Takes the value at from out and puts it at to; the values between move
// one place towards from. Both indices are limited to the array.
void MoveBankValue(BankValues& banks, int32_t from, int32_t to) noexcept;
// Moves bank from to place to for every target.
void MoveBank(YMultiParameter& multiParameter, int32_t from, int32_t to);
// Reorders the banks in use, all targets together, so that the selected
// target's values rise (Up) or fall (Down).
void SortBanks(YMultiParameter& multiParameter, int32_t selected, SortDirection direction);
// Reverses the banks in use of every target.
void ReverseBanks(YMultiParameter& multiParameter);
// Writes one bank value of one target (limited to 0..1).
void SetBankValue(YMultiParameter& multiParameter, int32_t target, int32_t bank, float value);
} // namespace YMultiParameterBanks
