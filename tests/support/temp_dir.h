// A fresh folder under the system's temporary folder, removed with everything in it at the end,
// even where a test took the rights away from it or from a folder inside.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fusen_test {

namespace fs = std::filesystem;

// Who may use the folder besides its owner.
enum class DirAccess {
    Reachable,  // others may enter and read (rwxr-xr-x): an unprivileged user cannot write in it
    Open,       // others may write in it too (rwxrwxrwx)
};

class TempDir {
public:
    // In the system's temporary folder, or in `parent` when given.
    explicit TempDir(const std::string& prefix = "fusen-test", DirAccess access = DirAccess::Reachable,
                     const fs::path& parent = {}) {
        std::string tmpl = ((parent.empty() ? fs::temp_directory_path() : parent) / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + tmpl);
        path_ = tmpl;
        // Tests that switch to an unprivileged user need to reach the folder.
        fs::permissions(path_, access == DirAccess::Open
                                   ? fs::perms::all
                                   : fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& path() const { return path_; }
    operator const fs::path&() const { return path_; }
    fs::path operator/(const fs::path& name) const { return path_ / name; }

private:
    fs::path path_;
};

}  // namespace fusen_test
