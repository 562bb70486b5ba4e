// Our host of custom-control libraries (the FONT library): loads the library at run time, keeps
// the class it registers and the data of its instances, sends property requests as messages and
// offers the host services of customcontrol/custom_control.h.
//
// The program itself uses FontListControl, the font list instance of the control bar (`FntCtl`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/message_box.h"
#include "customcontrol/custom_control.h"

namespace customcontrol {

// File name of the FONT library.
inline constexpr const char* kFontLibraryFile = "libFONT.so";

// Where the program takes the FONT library from: beside itself (a build folder, a portable copy),
// else from its private library folder (an installed copy, core::PrivateLibraryDirectory). When it
// is in neither, the place this kind of copy keeps it.
std::filesystem::path FontLibraryFile(const std::filesystem::path& programDir);

// The class a library registered, copied out of its description.
struct RegisteredClass {
    CcModule module = 0;
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint32_t classStyle = 0;
    std::uint32_t windowStyle = 0;
    std::uint16_t instanceDataSize = 0;
    std::uint16_t toolboxBitmap = 0;
    std::vector<std::uint16_t> otherBitmaps;
    std::string className;
    std::string defaultName;
    CcControlProc controlProc = nullptr;
    std::vector<CcPropertyInfo> properties;  // name pointers are valid while the library is loaded
    std::vector<std::string> propertyNames;
    std::vector<std::string> eventNames;
};

// A library keeps one host: the services handed to its VBINITCC. So one ControlHost at a time
// loads a given library file in a process, as one form host does for the program.
class ControlHost {
public:
    // The default processing of messages a control leaves to the host. Tests replace it.
    using DefaultProc =
        std::function<std::int32_t(CcInstance, CcWindow, std::uint16_t msg, std::uint16_t wp, std::intptr_t lp)>;

    ControlHost();
    ~ControlHost();  // unload()
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    // dlopen the library file and call its VBINITCC. False, with error() telling why (UTF-8),
    // when the file is missing, an export is missing or the library registers no class.
    bool load(const std::filesystem::path& libraryFile);
    // VBTERMCC, WEP, then dlclose. Every instance and every host string is freed. Harmless when
    // nothing is loaded.
    void unload();
    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::filesystem::path& libraryFile() const { return file_; }

    // The class recorded by RegisterControl; nothing before a successful load.
    const RegisteredClass* registeredClass() const { return class_ ? &*class_ : nullptr; }
    // Index of a property by name, -1 when the class has none of that name.
    int propertyIndex(std::string_view name) const;

    // A new instance held by a new window; its instance data holds the properties' defaults.
    // 0 when no class is registered.
    CcInstance createInstance();
    void destroyInstance(CcInstance instance);
    CcWindow windowOf(CcInstance instance) const;

    // The holding window is loaded: every stored value is assigned, in the given order, as a
    // program assignment would be. The first error stops and is returned.
    std::int32_t loadWindow(CcInstance instance, const std::vector<std::pair<int, std::int32_t>>& storedValues);

    // Property access as the program's code uses it; CC_OK or an error number.
    std::int32_t getProperty(CcInstance instance, int prop, std::int32_t& value,
                             std::optional<std::int16_t> index = std::nullopt);
    // A text property; the text is a copy and the host string is freed at once.
    std::int32_t getText(CcInstance instance, int prop, std::string& text,
                         std::optional<std::int16_t> index = std::nullopt);
    std::int32_t setProperty(CcInstance instance, int prop, std::int32_t value);

    // A raw message to the control procedure of the instance.
    std::int32_t sendMessage(CcInstance instance, std::uint16_t msg, std::uint16_t wp, std::intptr_t lp);
    // Asks the control for property `prop` (element `index` of an indexed one) in `req`.
    std::int32_t requestProperty(CcInstance instance, int prop, const CcPropertyInfo& info,
                                 std::optional<std::int16_t> index, CcPropertyRequest& req);

    void setDefaultProcessing(DefaultProc proc) { defaultProc_ = std::move(proc); }
    // The host's own default processing: standard properties it keeps, everything else 0
    // (an unknown property is CC_ERR_PROPERTY_NOT_FOUND).
    std::int32_t builtInDefault(CcInstance instance, CcWindow window, std::uint16_t msg, std::uint16_t wp,
                                std::intptr_t lp);

    // Host strings alive now; the text of one (nothing for an unknown handle).
    std::size_t liveStrings() const { return strings_.size(); }
    std::optional<std::string> stringText(CcString s) const;
    // Window device contexts given out and not yet released; the total given out so far.
    std::size_t liveWindowDCs() const { return windowDcs_.size(); }
    std::size_t windowDCsGiven() const { return dcsGiven_; }

private:
    struct InstanceRec {
        CcWindow window = 0;
        std::vector<unsigned char> data;
        std::map<int, std::int32_t> standardValues;  // left, top, index
        std::map<int, std::string> standardTexts;    // name, tag
    };

    InstanceRec* find(CcInstance instance);
    const InstanceRec* find(CcInstance instance) const;
    std::int32_t readData(const InstanceRec& rec, const CcPropertyInfo& info) const;
    void writeData(InstanceRec& rec, const CcPropertyInfo& info, std::int32_t value);
    void freeStringsOf(std::uint16_t segment);

    // The services handed to the library.
    static std::int32_t svcRegister(void* ctx, CcModule module, const CcClassDescription* cls);
    static void* svcInstanceData(void* ctx, CcInstance instance);
    static std::int32_t svcDefault(void* ctx, CcInstance instance, CcWindow window, std::uint16_t msg, std::uint16_t wp,
                                   std::intptr_t lp);
    static CcString svcNewString(void* ctx, std::uint16_t segment, const char* text);
    static void svcFreeString(void* ctx, CcString s);
    static CcDc svcGetWindowDC(void* ctx, CcWindow window);
    static std::int16_t svcReleaseDC(void* ctx, CcWindow window, CcDc dc);

    void* handle_ = nullptr;
    std::filesystem::path file_;
    std::string error_;
    CcHostServices services_{};
    std::optional<RegisteredClass> class_;
    DefaultProc defaultProc_;

    std::map<CcInstance, InstanceRec> instances_;
    std::uint16_t nextSegment_ = 1;
    CcWindow nextWindow_ = 1;

    struct HostString {
        std::uint16_t segment;
        std::string text;
    };
    std::map<CcString, HostString> strings_;
    CcString nextString_ = 1;

    std::map<CcDc, CcWindow> windowDcs_;
    CcDc nextDc_ = 1;
    std::size_t dcsGiven_ = 0;
};

// The font list control of the control bar (`FntCtl`): one instance of "FONTControl" in a host
// of its own. Without a library (missing or broken) it reads as an empty list.
class FontListControl {
public:
    FontListControl() = default;
    ~FontListControl();
    FontListControl(const FontListControl&) = delete;
    FontListControl& operator=(const FontListControl&) = delete;

    // Loads the FONT library of programDir (the executable's folder for the program, see
    // FontLibraryFile), creates the
    // instance and loads its window, which assigns the stored IsScreen = False so the default
    // printer's context is open before the first read. A missing or broken library is shown in
    // a message box (with the library's path) and false returned; the lists are then empty.
    bool loadFor(const std::filesystem::path& programDir, core::MessageBoxes& messages);
    bool loaded() const { return instance_ != 0; }

    long fontCount();
    // Shift-JIS name of face i; empty outside 0 .. fontCount() - 1.
    std::string fontName(int i);
    // Assigning re-opens the default printer's context (True and False alike).
    void setIsScreen(bool screen);
    bool isScreen();

    // The host underneath, for tests.
    ControlHost& host() { return host_; }
    CcInstance instance() const { return instance_; }

private:
    ControlHost host_;
    CcInstance instance_ = 0;
    int propIsScreen_ = -1, propFonts_ = -1, propFontCount_ = -1;
};

}  // namespace customcontrol
