// The user a test runs its input methods as. Mozc refuses to run for root (and for nobody), and
// IBus wants its user in the password database: a test run by root becomes, for its time, a user
// of its own whom nss_wrapper (scripts/install-deps.sh installs it) puts into the database of the
// programs it starts. A test that started programs as root keeps root as its saved user id to end
// them; a test that talks D-Bus itself cannot (libdbus takes such a process for a setuid one and
// ignores the bus address), and leaves root for good. The programs that outlive their input
// method (mozc_server) are ended with it.
#pragma once

#include <dirent.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fusen_test {

class InputMethodUser {
public:
    static constexpr uid_t kId = 64123;

    enum class Root { KeptToEnd, LeftForGood };

    // `home` becomes the user's home; `dirs` (and `home`) are given to the user.
    InputMethodUser(const std::filesystem::path& home, const std::vector<std::filesystem::path>& dirs, Root root)
        : home_(home) {
        if (::geteuid() != 0) return;
        namespace fs = std::filesystem;
        const fs::path nss = home / ".nss";
        fs::create_directories(nss);
        std::ofstream(nss / "passwd") << "fusen:x:" << kId << ':' << kId << ":fusen:" << home.string() << ":/bin/sh\n";
        std::ofstream(nss / "group") << "fusen:x:" << kId << ":\n";
        ::setenv("LD_PRELOAD", "libnss_wrapper.so", 1);
        ::setenv("NSS_WRAPPER_PASSWD", (nss / "passwd").c_str(), 1);
        ::setenv("NSS_WRAPPER_GROUP", (nss / "group").c_str(), 1);
        ::setenv("USER", "fusen", 1);
        ::setenv("LOGNAME", "fusen", 1);
        std::vector<fs::path> all = dirs;
        all.push_back(home);
        for (const fs::path& d : all) {
            giveAway(d);
            std::error_code ec;
            for (auto it = fs::recursive_directory_iterator(d, ec); !ec && it != fs::recursive_directory_iterator();
                 it.increment(ec))
                giveAway(it->path());
        }
        const uid_t saved = root == Root::KeptToEnd ? 0 : kId;
        becameUser_ =
            ::setgroups(0, nullptr) == 0 && ::setresgid(kId, kId, saved) == 0 && ::setresuid(kId, kId, saved) == 0;
    }
    ~InputMethodUser() {
        endLeftovers();
        if (becameUser_) {
            [[maybe_unused]] const int u = ::setresuid(0, 0, 0);
            [[maybe_unused]] const int g = ::setresgid(0, 0, 0);
        }
        ::unsetenv("LD_PRELOAD");
    }
    InputMethodUser(const InputMethodUser&) = delete;
    InputMethodUser& operator=(const InputMethodUser&) = delete;

    // Whether the test runs as root and became the user.
    bool switched() const { return becameUser_; }

private:
    static void giveAway(const std::filesystem::path& p) {
        [[maybe_unused]] const int r = ::lchown(p.c_str(), kId, kId);
    }

    // The processes started with this home, which no one else uses.
    void endLeftovers() const {
        DIR* proc = ::opendir("/proc");
        if (!proc) return;
        const std::string mark = "HOME=" + home_.string();
        while (const dirent* e = ::readdir(proc)) {
            const std::string pid = e->d_name;
            if (pid.find_first_not_of("0123456789") != std::string::npos || std::stoi(pid) == ::getpid()) continue;
            std::ifstream env("/proc/" + pid + "/environ");
            std::string var;
            while (std::getline(env, var, '\0'))
                if (var == mark) {
                    ::kill(std::stoi(pid), SIGKILL);
                    break;
                }
        }
        ::closedir(proc);
    }

    std::filesystem::path home_;
    bool becameUser_ = false;
};

}  // namespace fusen_test
