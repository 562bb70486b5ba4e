/*
 * Loads a shared library holding a custom control and acts as its host. During load the library
 * registers its class through the service table; after that instances can be created and their
 * properties read and set. A property lives in the instance's data block, in the host's own store
 * for standard ones, or behind a message to the control, which may call back into the services
 * while it answers. Unloading drops the instances, strings and device contexts together with the
 * class. FontListControl uses such a host to load the font library and read font names from one
 * instance.
 */
#include "customcontrol/control_host.h"

#include <dlfcn.h>

#include <cstring>
#include <system_error>

#include "core/paths.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace customcontrol {

namespace {

// Host version and run mode handed to VBINITCC: interface 2.0, the program is running.
constexpr std::uint16_t kHostVersion = 0x0200;
constexpr std::uint16_t kRunMode = 1;

bool isTwoByteType(std::uint16_t type) { return type == CC_TYPE_BOOLEAN || type == CC_TYPE_SHORT; }

// Size of a value in the instance data; 0 means that the type cannot be kept there, which makes
// svcRegister refuse a class that asks for it.
std::size_t dataSize(std::uint16_t type) {
    if (isTwoByteType(type)) return 2;
    if (type == CC_TYPE_LONG) return 4;
    return 0;
}

// Standard properties are left out whatever their flags say, because the host keeps them in
// standardTexts and standardValues instead of the data block.
bool usesData(const CcPropertyInfo& p) {
    return p.standard == CC_STD_NONE && (p.flags & (CC_PF_GET_DATA | CC_PF_SET_DATA)) != 0;
}

bool isStandardText(std::uint16_t standard) { return standard == CC_STD_NAME || standard == CC_STD_TAG; }

}  // namespace

// The table carries the address of this object, and every service gets it back as ctx to find its
// host. The object must therefore stay where it is while a library is loaded.
ControlHost::ControlHost() {
    services_.size = sizeof(CcHostServices);
    services_.context = this;
    services_.RegisterControl = &ControlHost::svcRegister;
    services_.InstanceData = &ControlHost::svcInstanceData;
    services_.DefaultProcessing = &ControlHost::svcDefault;
    services_.NewHostString = &ControlHost::svcNewString;
    services_.FreeHostString = &ControlHost::svcFreeString;
    services_.GetWindowDC = &ControlHost::svcGetWindowDC;
    services_.ReleaseDC = &ControlHost::svcReleaseDC;
}

ControlHost::~ControlHost() { unload(); }

// Any library already loaded goes first, with its instances, even if the new file then turns out
// to be missing. After a false result error() holds the reason and no library is loaded.
bool ControlHost::load(const std::filesystem::path& libraryFile) {
    unload();
    error_.clear();
    file_ = libraryFile;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(libraryFile, ec)) {
        error_ = "ファイルがありません";
        return false;
    }
    // Clears an error left by an earlier call, so that the text read after a failed dlopen belongs
    // to this one.
    dlerror();
    // An absolute path, so that dlopen never searches the system's library folders instead.
    std::filesystem::path absolute = std::filesystem::absolute(libraryFile, ec);
    // RTLD_NOW makes unresolved symbols fail here, where they can be reported, and not at the
    // first call into the control. RTLD_LOCAL keeps the library's symbols from serving libraries
    // loaded later.
    void* h = dlopen((ec ? libraryFile : absolute).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
        const char* why = dlerror();
        error_ = why ? why : "dlopen";
        return false;
    }
    auto init = reinterpret_cast<CcInitFn>(dlsym(h, CC_EXPORT_INIT));
    auto term = reinterpret_cast<CcTermFn>(dlsym(h, CC_EXPORT_TERM));
    auto wep = reinterpret_cast<CcWepFn>(dlsym(h, CC_EXPORT_WEP));
    // All three exports are required before any code of the control's interface is called; the
    // message names the first one absent.
    if (!init || !term || !wep) {
        error_ = std::string("エクスポート ") +
                 (!init   ? CC_EXPORT_INIT
                  : !term ? CC_EXPORT_TERM
                          : CC_EXPORT_WEP) +
                 " がありません";
        dlclose(h);
        return false;
    }
    // Set before init runs, because unload does nothing without a handle and has to close the
    // library when the registration fails.
    handle_ = h;
    std::int32_t registered = init(kHostVersion, kRunMode, &services_);
    // Two conditions must hold: init reports success, and it has really called svcRegister, which
    // is what fills class_.
    if (registered == 0 || !class_) {
        error_ = "コントロールのクラスを登録できませんでした";
        unload();
        return false;
    }
    return true;
}

// Term and wep run while the instances and strings still exist, so the library can use the
// services during its own clean-up. The class, with its pointer into the library's code, is
// dropped before dlclose. A second call finds no handle and returns.
void ControlHost::unload() {
    if (!handle_) return;
    if (auto term = reinterpret_cast<CcTermFn>(dlsym(handle_, CC_EXPORT_TERM))) term();
    if (auto wep = reinterpret_cast<CcWepFn>(dlsym(handle_, CC_EXPORT_WEP))) wep(0);
    // The windows go with the library: their instances, texts and device contexts are freed.
    instances_.clear();
    strings_.clear();
    windowDcs_.clear();
    class_.reset();
    dlclose(handle_);
    handle_ = nullptr;
}

// The comparison is exact, upper and lower case included; the first match wins and -1 means no
// such property or no class.
int ControlHost::propertyIndex(std::string_view name) const {
    if (!class_) return -1;
    for (std::size_t i = 0; i < class_->propertyNames.size(); ++i)
        if (class_->propertyNames[i] == name) return static_cast<int>(i);
    return -1;
}

// Null for an unknown instance. The pointer is good only until that instance is destroyed, so code
// that calls into the control must look it up again before using it afterwards.
ControlHost::InstanceRec* ControlHost::find(CcInstance instance) {
    auto it = instances_.find(instance);
    return it == instances_.end() ? nullptr : &it->second;
}

const ControlHost::InstanceRec* ControlHost::find(CcInstance instance) const {
    auto it = instances_.find(instance);
    return it == instances_.end() ? nullptr : &it->second;
}

// memcpy is used because an offset chosen by the control need not be aligned. Two-byte values are
// widened with their sign, so stored FFFF hex reads as -1. The range was checked in svcRegister
// and is not checked again here.
std::int32_t ControlHost::readData(const InstanceRec& rec, const CcPropertyInfo& info) const {
    if (isTwoByteType(info.type)) {
        std::int16_t v;
        std::memcpy(&v, rec.data.data() + info.dataOffset, sizeof v);
        return v;
    }
    std::int32_t v;
    std::memcpy(&v, rec.data.data() + info.dataOffset, sizeof v);
    return v;
}

// Two-byte types keep the low 16 bits of the value: 40000 is stored as -25536 and read back as
// that.
void ControlHost::writeData(InstanceRec& rec, const CcPropertyInfo& info, std::int32_t value) {
    if (isTwoByteType(info.type)) {
        auto v = static_cast<std::int16_t>(value);
        std::memcpy(rec.data.data() + info.dataOffset, &v, sizeof v);
    } else {
        std::memcpy(rec.data.data() + info.dataOffset, &value, sizeof value);
    }
}

// An instance number is the segment in the upper 16 bits with zero below, so segment 5 gives
// 00050000 hex. Returns 0 when no class is registered or every segment is taken. The control gets
// no message about its new instance.
CcInstance ControlHost::createInstance() {
    if (!class_) return 0;
    // Segment numbers are reused only once every earlier instance of that number is gone.
    std::uint16_t seg = 0;
    // The bound covers each of the 65535 non-zero segments once. Zero is passed over, since
    // instance 0 stands for failure.
    for (int tries = 0; tries < 0xFFFF; ++tries) {
        std::uint16_t candidate = nextSegment_++;
        if (nextSegment_ == 0) nextSegment_ = 1;
        if (candidate != 0 && !instances_.count(static_cast<CcInstance>(candidate) << 16)) {
            seg = candidate;
            break;
        }
    }
    if (seg == 0) return 0;
    CcInstance inst = static_cast<CcInstance>(seg) << 16;
    InstanceRec rec;
    rec.window = nextWindow_++;
    if (nextWindow_ == 0) nextWindow_ = 1;
    rec.data.assign(class_->instanceDataSize, 0);
    // The block starts as zeros and the declared defaults are laid over it. Standard properties
    // get host values: a name is the default name plus the segment, such as "List3" for segment 3,
    // and an index of -1 is the starting value.
    for (std::size_t i = 0; i < class_->properties.size(); ++i) {
        const CcPropertyInfo& p = class_->properties[i];
        if (usesData(p)) writeData(rec, p, p.defaultValue);
        switch (p.standard) {
            case CC_STD_NAME:
                rec.standardTexts[static_cast<int>(i)] = class_->defaultName + std::to_string(seg);
                break;
            case CC_STD_TAG:
                rec.standardTexts[static_cast<int>(i)] = "";
                break;
            case CC_STD_INDEX:
                rec.standardValues[static_cast<int>(i)] = -1;
                break;
            case CC_STD_LEFT:
            case CC_STD_TOP:
                rec.standardValues[static_cast<int>(i)] = 0;
                break;
            default:
                break;
        }
    }
    instances_.emplace(inst, std::move(rec));
    return inst;
}

// Segments are given out again later, so a string left behind would appear to belong to the next
// instance with that number.
void ControlHost::freeStringsOf(std::uint16_t segment) {
    for (auto it = strings_.begin(); it != strings_.end();)
        it = it->second.segment == segment ? strings_.erase(it) : std::next(it);
}

// The window number is copied out first because the device contexts are found by it, and the
// record holding it is erased last. An unknown instance is ignored, and the control itself gets no
// message.
void ControlHost::destroyInstance(CcInstance instance) {
    auto it = instances_.find(instance);
    if (it == instances_.end()) return;
    CcWindow w = it->second.window;
    for (auto d = windowDcs_.begin(); d != windowDcs_.end();) d = d->second == w ? windowDcs_.erase(d) : std::next(d);
    freeStringsOf(static_cast<std::uint16_t>(instance >> 16));
    instances_.erase(it);
}

CcWindow ControlHost::windowOf(CcInstance instance) const {
    const InstanceRec* rec = find(instance);
    return rec ? rec->window : 0;
}

// Values are applied in the order given, through the same checks as any assignment. The first
// refusal stops the loop, and the values before it stay set.
std::int32_t ControlHost::loadWindow(CcInstance instance,
                                     const std::vector<std::pair<int, std::int32_t>>& storedValues) {
    if (!find(instance)) return CC_ERR_NO_INSTANCE;
    for (const auto& [prop, value] : storedValues)
        if (std::int32_t r = setProperty(instance, prop, value); r != CC_OK) return r;
    return CC_OK;
}

// Calls straight into the library. The control may call the services before it returns, so a
// record pointer held by the caller can be out of date afterwards.
std::int32_t ControlHost::sendMessage(CcInstance instance, std::uint16_t msg, std::uint16_t wp, std::intptr_t lp) {
    InstanceRec* rec = find(instance);
    if (!rec || !class_ || !class_->controlProc) return CC_ERR_NO_INSTANCE;
    return class_->controlProc(instance, rec->window, msg, wp, lp);
}

// For numbers only; texts go through getText. An index must be given exactly when the property is
// an indexed one. A value in the data block is read there without asking the control, even if the
// message flag is set too. The output is written only when the result is CC_OK.
std::int32_t ControlHost::getProperty(CcInstance instance, int prop, std::int32_t& value,
                                      std::optional<std::int16_t> index) {
    InstanceRec* rec = find(instance);
    if (!rec || !class_) return CC_ERR_NO_INSTANCE;
    if (prop < 0 || static_cast<std::size_t>(prop) >= class_->properties.size()) return CC_ERR_PROPERTY_NOT_FOUND;
    const CcPropertyInfo& info = class_->properties[static_cast<std::size_t>(prop)];
    if (info.standard != CC_STD_NONE) {
        if (isStandardText(info.standard) || index) return CC_ERR_INVALID_VALUE;
        // A standard property without a stored value reads as 0, because the lookup creates the
        // entry.
        value = rec->standardValues[prop];
        return CC_OK;
    }
    if (info.type == CC_TYPE_TEXT || index.has_value() != (info.indexCount > 0)) return CC_ERR_INVALID_VALUE;
    if (info.flags & CC_PF_GET_DATA) {
        value = readData(*rec, info);
        return CC_OK;
    }
    if (!(info.flags & CC_PF_GET_MSG)) return CC_ERR_PROPERTY_NOT_FOUND;
    CcPropertyRequest req{};
    std::int32_t r = requestProperty(instance, prop, info, index, req);
    if (r != CC_OK) return r;
    value = req.value;
    return CC_OK;
}

// The request lies on the caller's stack, so it is good only until the control returns. The
// control puts its answer in req.value: a number, or for a text property the handle of a host
// string. Without an index, indexCount 0 tells the control to disregard the 0 in index.
std::int32_t ControlHost::requestProperty(CcInstance instance, int prop, const CcPropertyInfo& info,
                                          std::optional<std::int16_t> index, CcPropertyRequest& req) {
    req = CcPropertyRequest{};
    req.type = info.type;
    req.indexCount = index ? 1 : 0;
    req.index = index.value_or(0);
    return sendMessage(instance, CC_MSG_GET_PROPERTY, static_cast<std::uint16_t>(prop),
                       reinterpret_cast<std::intptr_t>(&req));
}

// The counterpart of getProperty for texts. Standard texts come from the host's store; others are
// asked for by message, and the control answers with a handle made by svcNewString.
std::int32_t ControlHost::getText(CcInstance instance, int prop, std::string& text, std::optional<std::int16_t> index) {
    InstanceRec* rec = find(instance);
    if (!rec || !class_) return CC_ERR_NO_INSTANCE;
    if (prop < 0 || static_cast<std::size_t>(prop) >= class_->properties.size()) return CC_ERR_PROPERTY_NOT_FOUND;
    const CcPropertyInfo& info = class_->properties[static_cast<std::size_t>(prop)];
    if (info.standard != CC_STD_NONE) {
        if (!isStandardText(info.standard) || index) return CC_ERR_INVALID_VALUE;
        text = rec->standardTexts[prop];
        return CC_OK;
    }
    if (info.type != CC_TYPE_TEXT || index.has_value() != (info.indexCount > 0)) return CC_ERR_INVALID_VALUE;
    if (!(info.flags & CC_PF_GET_MSG)) return CC_ERR_PROPERTY_NOT_FOUND;
    CcPropertyRequest req{};
    std::int32_t r = requestProperty(instance, prop, info, index, req);
    // The handle is ours even when the control reports an error after allocating it.
    auto handle = static_cast<CcString>(req.value);
    // From here on the old text is gone even if the control refused. An answer of CC_OK with
    // handle 0 gives an empty text, as 0 is not a handle that svcNewString issues.
    text.clear();
    if (auto it = strings_.find(handle); it != strings_.end()) {
        if (r == CC_OK) text = it->second.text;
        strings_.erase(it);
    }
    return r;
}

// Texts and indexed properties cannot be set here. Standard values are stored without telling the
// control; for the others the flags decide whether the value is written to the data block, sent as
// a message, or both.
std::int32_t ControlHost::setProperty(CcInstance instance, int prop, std::int32_t value) {
    InstanceRec* rec = find(instance);
    if (!rec || !class_) return CC_ERR_NO_INSTANCE;
    if (prop < 0 || static_cast<std::size_t>(prop) >= class_->properties.size()) return CC_ERR_PROPERTY_NOT_FOUND;
    const CcPropertyInfo& info = class_->properties[static_cast<std::size_t>(prop)];
    if (info.standard != CC_STD_NONE) {
        if (isStandardText(info.standard)) return CC_ERR_INVALID_VALUE;
        rec->standardValues[prop] = value;
        return CC_OK;
    }
    if (info.flags & CC_PF_READ_ONLY) return CC_ERR_READ_ONLY;
    if (info.type == CC_TYPE_TEXT || info.indexCount > 0) return CC_ERR_INVALID_VALUE;
    // Every non-zero value becomes -1, so that true has one form: 1 and 7 both reach the control
    // as -1.
    if (info.type == CC_TYPE_BOOLEAN) value = value ? -1 : 0;
    if (!(info.flags & (CC_PF_SET_DATA | CC_PF_SET_MSG))) return CC_ERR_READ_ONLY;
    // The value is in place while the control hears of the assignment; a refusal restores it.
    std::optional<std::int32_t> old;
    // The old value is kept only when the host writes the data block. For a property set by
    // message alone there is nothing to put back after a refusal.
    if (info.flags & CC_PF_SET_DATA) {
        old = readData(*rec, info);
        writeData(*rec, info, value);
    }
    if (info.flags & CC_PF_SET_MSG) {
        CcPropertyRequest req{};
        req.value = value;
        req.type = info.type;
        std::int32_t r = sendMessage(instance, CC_MSG_SET_PROPERTY, static_cast<std::uint16_t>(prop),
                                     reinterpret_cast<std::intptr_t>(&req));
        if (r != CC_OK) {
            // The control may have gone with its instance while handling the message.
            if (old && (rec = find(instance)) != nullptr) writeData(*rec, info, *old);
            return r;
        }
    }
    return CC_OK;
}

// Handles the property messages a control passes on instead of answering; other messages give 0.
// It works on the stored values directly, because going through getProperty or setProperty could
// send the same message to the control again without end.
std::int32_t ControlHost::builtInDefault(CcInstance instance, CcWindow, std::uint16_t msg, std::uint16_t wp,
                                         std::intptr_t lp) {
    if (msg != CC_MSG_GET_PROPERTY && msg != CC_MSG_SET_PROPERTY) return 0;
    InstanceRec* rec = find(instance);
    if (!rec || !class_) return CC_ERR_NO_INSTANCE;
    // The property number and request come from the control, so both are checked before use; wp is
    // unsigned and needs no test below zero.
    if (wp >= class_->properties.size() || lp == 0) return CC_ERR_PROPERTY_NOT_FOUND;
    const CcPropertyInfo& info = class_->properties[wp];
    auto* req = reinterpret_cast<CcPropertyRequest*>(lp);
    const int prop = wp;
    if (msg == CC_MSG_GET_PROPERTY) {
        if (info.standard != CC_STD_NONE) {
            if (isStandardText(info.standard)) {
                // The control receives a new string of its own, tied to the instance's segment. It
                // lasts until it is freed or the instance goes.
                CcString s =
                    svcNewString(this, static_cast<std::uint16_t>(instance >> 16), rec->standardTexts[prop].c_str());
                req->value = static_cast<std::int32_t>(s);
            } else {
                req->value = rec->standardValues[prop];
            }
            return CC_OK;
        }
        if (usesData(info) && dataSize(info.type) > 0) {
            req->value = readData(*rec, info);
            return CC_OK;
        }
        return CC_ERR_PROPERTY_NOT_FOUND;
    }
    if (info.standard != CC_STD_NONE) {
        if (isStandardText(info.standard)) {
            // The text is copied into the store and the handle stays valid, so freeing it remains
            // the control's task.
            auto it = strings_.find(static_cast<CcString>(req->value));
            if (it == strings_.end()) return CC_ERR_INVALID_VALUE;
            rec->standardTexts[prop] = it->second.text;
        } else {
            rec->standardValues[prop] = req->value;
        }
        return CC_OK;
    }
    if ((info.flags & CC_PF_SET_DATA) && dataSize(info.type) > 0) {
        writeData(*rec, info, req->value);
        return CC_OK;
    }
    return CC_ERR_PROPERTY_NOT_FOUND;
}

// An unknown handle gives no value, which keeps it distinct from a string that is empty.
std::optional<std::string> ControlHost::stringText(CcString s) const {
    auto it = strings_.find(s);
    if (it == strings_.end()) return std::nullopt;
    return it->second.text;
}

// ---- services ----

std::int32_t ControlHost::svcRegister(void* ctx, CcModule module, const CcClassDescription* cls) {
    // Reached from the library's init while load is running. The description is gathered in a
    // local record and moved into class_ at the end, so a refusal halfway leaves class_ as it was.
    // A later successful registration replaces the earlier one.
    auto* self = static_cast<ControlHost*>(ctx);
    if (!cls || !cls->className || !cls->controlProc || (cls->propertyCount > 0 && !cls->properties)) return 0;
    RegisteredClass rc;
    rc.module = module;
    rc.version = cls->version;
    rc.flags = cls->flags;
    rc.classStyle = cls->classStyle;
    rc.windowStyle = cls->windowStyle;
    rc.instanceDataSize = cls->instanceDataSize;
    rc.toolboxBitmap = cls->toolboxBitmap;
    for (std::uint16_t b : cls->otherBitmaps)
        if (b != 0) rc.otherBitmaps.push_back(b);
    rc.className = cls->className;
    // A class without a default name uses its class name as the stem for instance names.
    rc.defaultName = cls->defaultName ? cls->defaultName : cls->className;
    rc.controlProc = cls->controlProc;
    // Names are copied into a list parallel to the properties, so one index serves both. A missing
    // name becomes an empty entry, since leaving it out would shift the indexes after it. For the
    // range check below, a four-byte value at offset 6 of an 8-byte block ends at 10 and is
    // refused.
    for (std::uint16_t i = 0; i < cls->propertyCount; ++i) {
        const CcPropertyInfo& p = cls->properties[i];
        // A value kept in the instance data must fit in it.
        if (usesData(p) && (dataSize(p.type) == 0 || p.dataOffset + dataSize(p.type) > cls->instanceDataSize)) return 0;
        rc.properties.push_back(p);
        rc.propertyNames.emplace_back(p.name ? p.name : "");
    }
    for (std::uint16_t i = 0; i < cls->eventCount; ++i)
        rc.eventNames.emplace_back(cls->events && cls->events[i].name ? cls->events[i].name : "");
    self->class_ = std::move(rc);
    return 1;
}

// Hands out the block itself, not a copy, so the control's writes are what readData sees next. Its
// size is fixed at creation, and the address holds until the instance is destroyed. Null means an
// unknown instance or a class without instance data.
void* ControlHost::svcInstanceData(void* ctx, CcInstance instance) {
    InstanceRec* rec = static_cast<ControlHost*>(ctx)->find(instance);
    return rec && !rec->data.empty() ? rec->data.data() : nullptr;
}

std::int32_t ControlHost::svcDefault(void* ctx, CcInstance instance, CcWindow window, std::uint16_t msg,
                                     std::uint16_t wp, std::intptr_t lp) {
    auto* self = static_cast<ControlHost*>(ctx);
    // A procedure set in defaultProc_ takes over completely; the built-in handling does not run
    // after it.
    if (self->defaultProc_) return self->defaultProc_(instance, window, msg, wp, lp);
    return self->builtInDefault(instance, window, msg, wp, lp);
}

// Copies the text, so the control may reuse its buffer at once. The segment must belong to a
// living instance, which ties the string's life to it. Returns 0 for a null text or an unknown
// segment.
CcString ControlHost::svcNewString(void* ctx, std::uint16_t segment, const char* text) {
    auto* self = static_cast<ControlHost*>(ctx);
    if (!text || !self->instances_.count(static_cast<CcInstance>(segment) << 16)) return 0;
    for (std::uint32_t tries = 0; tries < 0xFFFFFFFFu; ++tries) {
        CcString h = self->nextString_++;
        // Handles start again at 1 after the counter wraps, and those still in use are passed
        // over.
        if (self->nextString_ == 0) self->nextString_ = 1;
        if (h != 0 && !self->strings_.count(h)) {
            self->strings_.emplace(h, HostString{segment, text});
            return h;
        }
    }
    return 0;
}

// Freeing an unknown or already freed handle does nothing.
void ControlHost::svcFreeString(void* ctx, CcString s) { static_cast<ControlHost*>(ctx)->strings_.erase(s); }

// Gives out a number that stands for a device context, recorded with its window. Unknown windows
// get 0, as does a request made while 65535 contexts are open.
CcDc ControlHost::svcGetWindowDC(void* ctx, CcWindow window) {
    auto* self = static_cast<ControlHost*>(ctx);
    bool known = false;
    for (const auto& [inst, rec] : self->instances_) known = known || rec.window == window;
    if (!known || self->windowDcs_.size() >= 0xFFFF) return 0;
    CcDc dc = 0;
    while (dc == 0 || self->windowDcs_.count(dc)) dc = self->nextDc_++;
    self->windowDcs_.emplace(dc, window);
    // Counts every context given out and is not lowered when one is released.
    ++self->dcsGiven_;
    return dc;
}

// The context must be open and belong to the window named; otherwise nothing is released and the
// result is 0.
std::int16_t ControlHost::svcReleaseDC(void* ctx, CcWindow window, CcDc dc) {
    auto* self = static_cast<ControlHost*>(ctx);
    auto it = self->windowDcs_.find(dc);
    if (it == self->windowDcs_.end() || it->second != window) return 0;
    self->windowDcs_.erase(it);
    return 1;
}

// ---- the control bar's font list ----

FontListControl::~FontListControl() {
    if (instance_) host_.destroyInstance(instance_);
}

// Looks beside the program first, then in the private library folder. The result may name a file
// that does not exist, which lets the caller's message show where the library was expected.
std::filesystem::path FontLibraryFile(const std::filesystem::path& programDir) {
    std::filesystem::path beside = programDir / kFontLibraryFile;
    std::error_code ec;
    if (std::filesystem::exists(beside, ec)) return beside;
    std::filesystem::path installed = core::PrivateLibraryDirectory(programDir) / kFontLibraryFile;
    // Missing in both places, it is missing where this kind of copy keeps it.
    if (std::filesystem::exists(installed, ec) || !core::IsPortableCopy(programDir)) return installed;
    return beside;
}

// Replaces any earlier control. Each step that fails sets a reason, and all failures lead to one
// message box and false. instance_ is then 0, which makes the other methods answer with empty
// results.
bool FontListControl::loadFor(const std::filesystem::path& programDir, core::MessageBoxes& messages) {
    if (instance_) host_.destroyInstance(instance_);
    instance_ = 0;
    std::filesystem::path file = FontLibraryFile(programDir);
    std::string why;
    if (host_.load(file)) {
        propIsScreen_ = host_.propertyIndex("IsScreen");
        propFonts_ = host_.propertyIndex("Fonts");
        propFontCount_ = host_.propertyIndex("FontCount");
        // The library may load and still hold another control, so the class name and the three
        // properties are checked before an instance is made.
        if (host_.registeredClass()->className != "FONTControl" || propIsScreen_ < 0 || propFonts_ < 0 ||
            propFontCount_ < 0) {
            why = "FONTControl クラスがありません";
        } else if ((instance_ = host_.createInstance()) == 0) {
            why = "コントロールを作れません";
        } else {
            // The bar's stored definition of FntCtl: left 3120, top 360 twips, IsScreen False.
            std::vector<std::pair<int, std::int32_t>> stored;
            const auto& props = host_.registeredClass()->properties;
            // The positions of left and top in the property list depend on the class, so they are
            // found by their standard kind. At 96 dots an inch, 15 twips make a pixel: 3120 is 208
            // pixels and 360 is 24.
            for (std::size_t i = 0; i < props.size(); ++i) {
                if (props[i].standard == CC_STD_LEFT) stored.emplace_back(static_cast<int>(i), 3120);
                if (props[i].standard == CC_STD_TOP) stored.emplace_back(static_cast<int>(i), 360);
            }
            stored.emplace_back(propIsScreen_, 0);
            if (std::int32_t r = host_.loadWindow(instance_, stored); r != CC_OK) {
                why = "IsScreen を設定できません (" + std::to_string(r) + ")";
                host_.destroyInstance(instance_);
                instance_ = 0;
            } else {
                return true;
            }
        }
        // Reached by every refusal after a successful load, so a library that cannot be used does
        // not stay open.
        host_.unload();
    } else {
        why = host_.error();
    }
    static const std::string intro = sjis::lit("フォントライブラリを読み込めません。フォント名の一覧は空になります。");
    messages.show(core::ProgramTitle(),
                  intro + "\r\n" + sjis::fromUtf8Lossy(file.string()) + "\r\n" + sjis::fromUtf8Lossy(why),
                  core::MsgIcon::Exclamation, core::MsgButtons::Ok);
    return false;
}

// A failed request also gives 0, so a caller looping over the count simply does nothing.
long FontListControl::fontCount() {
    if (!instance_) return 0;
    std::int32_t v = 0;
    return host_.getProperty(instance_, propFontCount_, v) == CC_OK ? v : 0;
}

// The request carries a 16-bit index, and a larger number would wrap: 40000 would ask for -25536.
// Negative numbers within the range are passed on for the control to judge. Any failure gives an
// empty name.
std::string FontListControl::fontName(int i) {
    if (!instance_ || i < INT16_MIN || i > INT16_MAX) return {};
    std::string name;
    if (host_.getText(instance_, propFonts_, name, static_cast<std::int16_t>(i)) != CC_OK) return {};
    return name;
}

// True is passed as -1, the form in which booleans are stored. Without an instance the call has no
// effect.
void FontListControl::setIsScreen(bool screen) {
    if (instance_) host_.setProperty(instance_, propIsScreen_, screen ? -1 : 0);
}

// False also when there is no instance or the property cannot be read.
bool FontListControl::isScreen() {
    std::int32_t v = 0;
    return instance_ && host_.getProperty(instance_, propIsScreen_, v) == CC_OK && v != 0;
}

}  // namespace customcontrol
