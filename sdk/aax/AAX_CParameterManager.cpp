/*
 * Keeps an effect's parameters in a list and finds them by identifier, name or position through
 * linear searches. The stored delegate is passed to parameters already present and to those added
 * later, so Initialize and AddParameter may come in either order.
 */
#include "sdk/aax/AAX_CParameterManager.h"

#include <cstring>

void AAX_CParameterManager::Initialize(AAX_IAutomationDelegate* automationDelegate)
{
    mAutomationDelegate = automationDelegate;
    for (auto& parameter : mParameters)
        parameter->SetAutomationDelegate(automationDelegate);
}

void AAX_CParameterManager::AddParameter(AAX_IParameter* parameter)
{
    AddParameter(std::unique_ptr<AAX_IParameter>(parameter));
}

// A null parameter is ignored. Identifiers are not checked for duplicates; lookups return the
// first match.
void AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
    if (!parameter)
        return;
    // Linked before the move below, which leaves the local pointer empty.
    if (mAutomationDelegate != nullptr)
        parameter->SetAutomationDelegate(mAutomationDelegate);
    mParameters.push_back(std::move(parameter));
}

// Destroys the parameter, so pointers to it become invalid, and later ones move down: after
// removing index 1, the former index 2 is index 1. An unknown identifier changes nothing.
void AAX_CParameterManager::RemoveParameterByID(AAX_CParamID identifier)
{
    const int32_t index = GetParameterIndex(identifier);
    if (index >= 0)
        mParameters.erase(mParameters.begin() + index);
}

void AAX_CParameterManager::RemoveAllParameters()
{
    // The delegate is kept, so parameters added afterwards are still linked.
    mParameters.clear();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID identifier) const noexcept
{
    const int32_t index = GetParameterIndex(identifier);
    return index >= 0 ? mParameters[size_t(index)].get() : nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameterByName(const char* name) const noexcept
{
    if (name == nullptr)
        return nullptr;
    for (const auto& parameter : mParameters)
        if (std::strcmp(parameter->Name().Get(), name) == 0)
            return parameter.get();
    return nullptr;
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const noexcept
{
    return index >= 0 && index < NumParameters() ? mParameters[size_t(index)].get() : nullptr;
}

int32_t AAX_CParameterManager::GetParameterIndex(AAX_CParamID identifier) const noexcept
{
    if (identifier == nullptr)
        return -1;
    for (size_t i = 0; i < mParameters.size(); ++i)
        if (std::strcmp(mParameters[i]->Identifier(), identifier) == 0)
            return int32_t(i);
    return -1;
}
