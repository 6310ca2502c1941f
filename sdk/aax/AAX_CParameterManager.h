#pragma once

#include "sdk/aax/AAX_IParameter.h"

#include <memory>
#include <vector>

class AAX_IAutomationDelegate;

// The parameters of an effect, in the order they were added, owned by the
// manager. Parameters added after Initialize are linked to the host's
// automation at once.
class AAX_CParameterManager
{
public:
    AAX_CParameterManager() = default;
    AAX_CParameterManager(const AAX_CParameterManager&) = delete;
    AAX_CParameterManager& operator=(const AAX_CParameterManager&) = delete;

    void Initialize(AAX_IAutomationDelegate* automationDelegate);
    int32_t NumParameters() const noexcept { return int32_t(mParameters.size()); }

    // Takes ownership of parameter (as the kit's interface does).
    void AddParameter(AAX_IParameter* parameter);
    void AddParameter(std::unique_ptr<AAX_IParameter> parameter);
    void RemoveParameterByID(AAX_CParamID identifier);
    void RemoveAllParameters();

    // Null when there is no such parameter.
    AAX_IParameter* GetParameterByID(AAX_CParamID identifier) const noexcept;
    AAX_IParameter* GetParameterByName(const char* name) const noexcept;
    AAX_IParameter* GetParameter(int32_t index) const noexcept;
    // -1 when there is no such parameter.
    int32_t GetParameterIndex(AAX_CParamID identifier) const noexcept;

private:
    AAX_IAutomationDelegate* mAutomationDelegate = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
};
