#pragma once

#include <cstdint>
#include <memory>

#include "framework/core/YEventTarget.h"
#include "framework/core/YString.h"
#include "framework/module/YResourcePackage.h"
#include "framework/module/YServiceRequest.h"
#include "framework/platform/YConsoleStream.h"

class YModule;
struct YLibraryRecord;

// Makes the product's module object (its own class of YModule).
using YModuleFactory = std::unique_ptr<YModule> (*)();

// The object that stands for the loaded library: where it lives and under
// which name, its resource package, its named services, and where user and
// shared data files go. One exists at a time (YModuleInstance.h); it is
// created, initialised and destroyed under the module lock. Afterwards host
// threads call the data-path operations (they touch only the file system) and
// read the resources; services run on the caller's thread.
class YModule : public YEventTarget
{
public:
    // A service: a member operation of the module (or of a derived module,
    // cast to this type) taking the request.
    using ServiceMethod = int64_t (YModule::*)(YServiceRequest& request);
    static constexpr int32_t kMaxServices = 64;

    // Starts the font rasteriser.
    YModule();
    YModule(const YModule&) = delete;
    YModule& operator=(const YModule&) = delete;
    // Stops the font rasteriser, empties the code-page registry and deletes
    // an installed translation dictionary.
    ~YModule() override;

    // Offers a library that was just opened the shared memory services and
    // synchronizer, and keeps its module in the record.
    virtual void DLLLoaded(YLibraryRecord& library);
    // Finds the path (when not set) and the name, and loads the resources:
    // the built-in package, or else a package file beside the library. Never
    // throws. Derived modules call it first.
    virtual void Initialize();
    // Reached through the service name "YRegisterAllPlugins"; does nothing here.
    virtual void RegisterAllPlugins(const char* text);

    // Creates (through the factory; null: a plain YModule) and initialises
    // the module when none exists; the module, or null when creation failed.
    // Serialised by the module lock; any thread.
    static YModule* EnsureInstance(YModuleFactory factory = nullptr);

    const YString& GetPath() const noexcept { return path_; }
    void SetPath(const YString& path) { path_ = path; }
    const YString& GetName() const noexcept { return name_; }
    void SetName(const YString& name) { name_ = name; }
    YResourcePackage& GetResources() noexcept { return resources_; }
    YConsoleStream& GetConsole() noexcept { return console_; }
    const YString& GetDocumentationFolder() const noexcept { return documentationFolder_; }
    void SetDocumentationFolder(const YString& folder) { documentationFolder_ = folder; }

    // Data paths; sub is a relative path, possibly empty. They never fail:
    // a folder that cannot be created is skipped and the path returned.
    // The user folder joined with sub; when that does not exist, the shared
    // one (with the fall-back) or the created user folder.
    YString GetDataPath_User(const YString& sub, bool fallBackToShared);
    // The shared folder joined with sub, created when missing.
    YString GetDataPath_Global(const YString& sub);
    // A user data file (under a folder of the module's name when asked),
    // first copied from the shared folder (a folder with its whole tree)
    // when the user has none.
    YString GetDataPath_File_User(const YString& file, bool underModuleName);
    // The text of a documentation file ("Data", the documentation folder,
    // name + ".txt" in the shared folder); empty when missing or unreadable.
    YString LoadDocumentation(const YString& name);

    // Appends a service; false when the table is full.
    bool RegisterService(const YString& name, ServiceMethod method);
    int32_t GetServiceCount() const noexcept { return serviceCount_; }
    // Runs the first service of that name (ASCII letters in any case); -1
    // when there is none. "YRegisterAllPlugins" passes the 8-bit text of the
    // request's first slot to RegisterAllPlugins and gives 0.
    int64_t CallService(const YString& name, YServiceRequest& request);

private:
    struct Service
    {
        YString name;
        ServiceMethod method = nullptr;
    };

    void LoadResourcesBesideLibrary();

    YString path_;
    YString name_;
    YResourcePackage resources_;
    Service services_[kMaxServices];
    int32_t serviceCount_ = 0;
    YConsoleStream console_;
    YString documentationFolder_;
};

// Loads the registered built-in package into the module's resources, from
// scratch and in place; a failure leaves them empty or incomplete.
void YLoadGlobalResources(YModule& module) noexcept;
