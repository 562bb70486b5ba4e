#include "core/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <span>
#include <string>

#include "core/data_file_state.h"
#include "core/file_error.h"
#include "core/file_io.h"
#include "core/kept_copy.h"
#include "core/link_target.h"
#include "core/program.h"
#include "core/record_codec.h"
#include "core/title.h"
#include "sjis/sjis.h"

namespace core {

namespace {

using file_io::Fd;

// Far beyond any data file the program writes (7680 bytes); a larger file is still loaded and
// kept, only its bytes are not held for the comparison before a save.
constexpr std::size_t kHeldBytesLimit = 1 << 20;

// Shows the error of the data file and ends the program; only the start-up does this.
[[noreturn]] void fail(Program& program, int errorNumber) {
    ShowFileError(program, kDataFileName, errorNumber);
    program.services.exit->endNow(1);
    std::abort();  // endNow never returns; the compiler cannot see that through the virtual call
}

// What shownError holds after a refused link: no errno is that large.
constexpr int kLinkRefused = -1;

int lastSlot(const Program& program) { return std::clamp<int>(program.shared.highestIndex, -1, kMemoSlots - 1); }

DataFileIdentity identityOf(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size,
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

std::string encodeTable(const Program& program) {
    std::string bytes;
    bytes.reserve(kRecordBytes * kMemoSlots);
    char record[kRecordBytes];
    for (int i = 0; i <= lastSlot(program); ++i) {
        const MemoRecord& r = program.memo(i);
        if (!r.inUse()) continue;
        EncodeRecord(StoredForm(program, i), std::span<char, kRecordBytes>(record, kRecordBytes));
        bytes.append(record, kRecordBytes);
    }
    return bytes;
}

// Reads an open data file, up to the limit held, and its identity. `complete` is false when the
// file was larger than what is held.
int readOpen(int fd, std::string& bytes, DataFileIdentity& identity, bool& complete) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return errno;
    identity = identityOf(st);
    bytes.clear();
    // Sized by the file, so that the common read is one call; a file that grows meanwhile is read on.
    std::size_t capacity =
        std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), kHeldBytesLimit) + 1;
    for (;;) {
        const std::size_t before = bytes.size();
        bytes.resize(capacity);
        std::size_t got = 0;
        if (int e = file_io::readUpTo(fd, bytes.data() + before, capacity - before, got)) return e;
        bytes.resize(before + got);
        if (bytes.size() < capacity || capacity > kHeldBytesLimit) break;
        capacity = std::min(capacity * 2, kHeldBytesLimit + 1);
    }
    complete = bytes.size() <= kHeldBytesLimit;
    if (!complete) bytes.resize(kHeldBytesLimit);
    // A file that grew while it was read: the bytes tell its length.
    if (complete) identity.size = static_cast<off_t>(bytes.size());
    return 0;
}

// What a load left out of the file.
struct LeftOut {
    std::size_t tailBytes = 0;     // a last record short of 256 bytes
    std::size_t extraRecords = 0;  // records beyond the table
    int unknownInUse = 0;          // records neither in use (1) nor free (0)
    bool any() const { return tailBytes != 0 || extraRecords != 0 || unknownInUse != 0; }
};

LeftOut loadRecords(Program& program, const std::string& bytes, std::uint64_t fileSize) {
    LeftOut out;
    const std::size_t slots = static_cast<std::size_t>(lastSlot(program) + 1);
    const std::uint64_t whole = fileSize / kRecordBytes;
    const std::size_t records = static_cast<std::size_t>(std::min<std::uint64_t>(whole, slots));
    for (std::size_t i = 0; i < records; ++i) {
        program.memos[i] =
            DecodeRecord(std::span<const char, kRecordBytes>(bytes.data() + i * kRecordBytes, kRecordBytes));
        if (program.memos[i].InUse != 0 && program.memos[i].InUse != 1) ++out.unknownInUse;
    }
    out.tailBytes = static_cast<std::size_t>(fileSize % kRecordBytes);
    out.extraRecords = static_cast<std::size_t>(whole - records);
    return out;
}

std::string number(std::uint64_t n) { return std::to_string(n); }

// Tells what a load left out and where the file is kept; with the file kept, the slots of records
// that are neither in use nor free become free, so that "新規" finds room on a desktop that shows
// nothing.
void reportLeftOut(Program& program, const DataFilePlaces& places, const LeftOut& left) {
    std::filesystem::path kept;
    const int e = KeepCopy(program, places.data, kept);
    const std::string& br = program.shared.lineBreak;
    std::string text = sjis::lit("FUSENBAN.DAT の中に、読み込めなかった部分があります。") + br;
    if (left.tailBytes)
        text += sjis::lit("・記録 1 件 (256 バイト) に満たない末尾の ") + number(left.tailBytes) +
                sjis::lit(" バイト") + br;
    if (left.extraRecords)
        text += sjis::lit("・31 件目から後の記録 ") + number(left.extraRecords) +
                sjis::lit(" 件 (メモは 30 件までです)") + br;
    if (left.unknownInUse)
        text += sjis::lit("・使用中とも空きとも読めない記録 ") + number(static_cast<std::uint64_t>(left.unknownInUse)) +
                sjis::lit(" 件") + br;
    if (e == 0) {
        text +=
            sjis::lit("もとのファイルは、そのまま次の名前で残してあります。") + br + sjis::fromUtf8Lossy(kept.string());
        for (MemoRecord& r : program.memos)
            if (r.InUse != 0 && r.InUse != 1) r = MemoRecord{};
    } else {
        text += sjis::lit("もとのファイルを残せませんでした (I/O Error (") + number(static_cast<std::uint64_t>(e)) +
                sjis::lit("))。このまま保存すると、読み込めなかった部分は失われます。");
    }
    program.services.messages->show(ProgramTitle(), text, MsgIcon::Exclamation, MsgButtons::Ok);
}

void remember(Program& program, const DataFileIdentity& identity, std::string fileBytes, bool complete) {
    DataFileState& s = program.dataFile;
    s.known = true;
    s.identity = identity;
    s.fileBytesHeld = complete;
    s.fileBytes = complete ? std::move(fileBytes) : std::string();
    s.tableBytes = encodeTable(program);
}

// Fills the table from bytes read from the data file, telling the user what did not fit.
void loadInto(Program& program, const DataFilePlaces& places, std::string bytes, const DataFileIdentity& identity,
              bool complete) {
    ClearRecords(program.memos, 0, kMemoSlots - 1);
    program.dataFile.pulled.fill(std::nullopt);
    const LeftOut left = loadRecords(program, bytes, static_cast<std::uint64_t>(identity.size));
    if (left.any()) reportLeftOut(program, places, left);
    remember(program, identity, std::move(bytes), complete);
}

void removeOwnTemporary(const DataFilePlaces& places) {
    struct stat st {};
    if (::lstat(places.saveTemp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(places.saveTemp.c_str());
}

void get(Program& program) {
    DataFilePlaces places;
    if (int e = FindDataFilePlaces(program, places)) fail(program, e);
    // Left by a save killed before its rename: the data file is whole without it.
    removeOwnTemporary(places);

    const std::string path = (program.dataDir / kDataFileName).string();
    // Without blocking: a FIFO in the data file's place would hold the start for ever.
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid() && errno == ENOENT) fd.reset(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!fd.valid()) fail(program, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) fail(program, errno);
    if (!S_ISREG(st.st_mode)) fail(program, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);
    std::string bytes;
    DataFileIdentity identity;
    bool complete = true;
    if (int e = readOpen(fd.get(), bytes, identity, complete)) {
        fd.close();
        fail(program, e);
    }
    if (int e = fd.close()) fail(program, e);

    // The slots the records do not reach keep the free values the start-up gave them.
    const LeftOut left = loadRecords(program, bytes, static_cast<std::uint64_t>(identity.size));
    if (left.any()) reportLeftOut(program, places, left);
    remember(program, identity, std::move(bytes), complete);
}

// Makes the folder and the missing folders above it, each private.
int makeFolders(const std::filesystem::path& folder) {
    if (folder.empty()) return ENOENT;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    if (folder.has_parent_path() && folder.parent_path() != folder)
        if (int e = makeFolders(folder.parent_path())) return e;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

// The new file under the temporary name, complete and (with the flush) on the disk.
int writeTemporary(const DataFilePlaces& places, const std::string& bytes, mode_t mode, DiskFlush flush,
                   DataFileIdentity& identity) {
    const char* temp = places.saveTemp.c_str();
    // Whatever lies there is a left-over of this program: the name is its own.
    if (::unlink(temp) != 0 && errno != ENOENT) return errno;
    Fd fd(::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.valid()) return errno;
    // fchmod, not the mode of open: the user's umask must not take bits from the file's own.
    int e = ::fchmod(fd.get(), mode) == 0 ? 0 : errno;
    if (!e) e = file_io::writeAll(fd.get(), bytes.data(), bytes.size());
    if (!e && flush == DiskFlush::On) e = file_io::flush(fd.get());
    struct stat st {};
    if (!e && ::fstat(fd.get(), &st) != 0) e = errno;
    const int closed = fd.close();
    if (!e) e = closed;
    if (e) {
        ::unlink(temp);
        return e;
    }
    identity = identityOf(st);
    return 0;
}

bool put(Program& program, DiskFlush flush) {
    // A link left in the data folder that leads to a file of another kind (~/.bashrc) is never
    // written through; the user learns of the link once, like any other failing save.
    if (const auto refusal = CheckLinkTarget(LinkedFile::DataFile, program.dataDir / kDataFileName)) {
        if (program.dataFile.shownError != kLinkRefused) {
            program.dataFile.shownError = kLinkRefused;
            program.services.messages->show(ProgramTitle(), LinkRefusalText(LinkedFile::DataFile, *refusal),
                                            MsgIcon::Exclamation, MsgButtons::Ok);
        }
        return false;
    }
    const int e = SaveDataFile(program, flush);
    if (e == 0) {
        program.dataFile.shownError = 0;
        return true;
    }
    // The timer tries again at every tick while Save is on; the user hears of a failure once.
    if (e != program.dataFile.shownError) {
        // Set first: the message box runs a loop of its own, in which another save may fail alike.
        program.dataFile.shownError = e;
        const std::string& br = program.shared.lineBreak;
        program.services.messages->show(
            ProgramTitle(),
            FileErrorText(program, kDataFileName, e) + br +
                sjis::lit("メモは保存されていませんが、このプログラムの中にそのまま残っています。") + br +
                sjis::lit("次に保存するとき (メモを変えたとき、終了するとき) に、もう一度書き込みます。"),
            MsgIcon::Stop, MsgButtons::Ok);
    }
    return false;
}

}  // namespace

MemoRecord StoredForm(const Program& program, int slot) {
    MemoRecord r = program.memo(slot);
    const std::optional<PulledPlace>& pulled = program.dataFile.pulled[static_cast<std::size_t>(slot)];
    if (pulled && r.Left == pulled->shownLeft && r.Top == pulled->shownTop) {
        r.Left = pulled->storedLeft;
        r.Top = pulled->storedTop;
    }
    return r;
}

void NotePulledPlace(Program& program, int slot, std::int32_t fromLeft, std::int32_t fromTop) {
    std::optional<PulledPlace>& pulled = program.dataFile.pulled.at(static_cast<std::size_t>(slot));
    const MemoRecord& r = program.memo(slot);
    if (r.Left == fromLeft && r.Top == fromTop) return;
    // Pulled again from where an earlier pull put it: the stored place is still the first one.
    if (pulled && pulled->shownLeft == fromLeft && pulled->shownTop == fromTop) {
        pulled->shownLeft = r.Left;
        pulled->shownTop = r.Top;
        return;
    }
    pulled = PulledPlace{fromLeft, fromTop, r.Left, r.Top};
}

int FindDataFilePlaces(const Program& program, DataFilePlaces& places) {
    if (int e = file_io::resolveLinks(program.dataDir / kDataFileName, places.data)) return e;
    places.folder = places.data.parent_path();
    if (places.folder.empty()) places.folder = ".";
    places.temp = places.folder / kTempFileName;
    places.saveTemp = places.folder / kSaveTempName;
    return 0;
}

OnDiskChange FollowDataFileOnDisk(Program& program, int& error) {
    error = 0;
    DataFileState& state = program.dataFile;
    if (!state.known) return OnDiskChange::None;
    DataFilePlaces places;
    if (FindDataFilePlaces(program, places) != 0) return OnDiskChange::None;  // the save reports it

    Fd fd(::open(places.data.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.valid()) return OnDiskChange::None;  // gone: the memos are written anew; other errors: the save's
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return OnDiskChange::None;
    const DataFileIdentity now = identityOf(st);
    if (now == state.identity) return OnDiskChange::None;

    // Another inode with the same bytes (a synchronising program puts every file it receives in
    // place by rename) is no change.
    std::string bytes;
    DataFileIdentity identity;
    bool complete = true;
    if (int e = readOpen(fd.get(), bytes, identity, complete)) {
        error = e;
        return OnDiskChange::None;
    }
    fd.close();
    if (complete && state.fileBytesHeld && bytes == state.fileBytes) {
        state.identity = identity;
        return OnDiskChange::None;
    }

    if (encodeTable(program) == state.tableBytes) {
        loadInto(program, places, std::move(bytes), identity, complete);
        program.shared.dataChanged = 0;
        program.shared.MemoRedraw = 1;
        return OnDiskChange::Reloaded;
    }

    std::filesystem::path kept;
    if (int e = KeepCopy(program, places.data, kept)) {
        error = e;
        return OnDiskChange::None;
    }
    state.identity = identity;
    state.fileBytesHeld = complete;
    state.fileBytes = complete ? std::move(bytes) : std::string();
    const std::string& br = program.shared.lineBreak;
    program.services.messages->show(
        ProgramTitle(),
        sjis::lit("FUSENBAN.DAT が、このプログラムの外で書き換えられていました。") + br +
            sjis::lit("このプログラムのメモを保存し、書き換えられていたファイルは次の名前で残しました。") + br +
            sjis::fromUtf8Lossy(kept.string()),
        MsgIcon::Exclamation, MsgButtons::Ok);
    return OnDiskChange::KeptBoth;
}

int SaveDataFile(Program& program, DiskFlush flush) {
    DataFilePlaces places;
    if (int e = FindDataFilePlaces(program, places)) return e;

    mode_t mode = 0600;
    struct stat st {};
    if (::stat(places.data.c_str(), &st) == 0) {
        // Something else in the data file's place (a folder put there while the program ran) is
        // not replaced.
        if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        // The user made it read-only: a rename would replace it all the same, the folder permits.
        if ((st.st_mode & 0222) == 0) return EROFS;
        mode = st.st_mode & 07777;
    } else if (errno == ENOENT) {
        // A data folder removed while the program ran is made again; the memos are in memory.
        if (places.data == program.dataDir / kDataFileName)
            if (int e = makeFolders(places.folder)) return e;
    } else {
        return errno;
    }

    int changeError = 0;
    const OnDiskChange change = FollowDataFileOnDisk(program, changeError);
    if (changeError) return changeError;
    if (change == OnDiskChange::Reloaded) return 0;

    const std::string bytes = encodeTable(program);
    DataFileIdentity identity;
    if (int e = writeTemporary(places, bytes, mode, flush, identity)) return e;
    if (::rename(places.saveTemp.c_str(), places.data.c_str()) != 0) {
        const int e = errno;
        ::unlink(places.saveTemp.c_str());
        return e;
    }
    // The new file is in place; a folder that cannot be flushed only risks the rename in a power
    // cut, which leaves the previous whole file.
    if (flush == DiskFlush::On) file_io::flushFolder(places.folder);

    DataFileState& s = program.dataFile;
    s.known = true;
    s.identity = identity;
    s.fileBytesHeld = true;
    s.fileBytes = bytes;
    s.tableBytes = bytes;
    return 0;
}

void SaveDataFileBeforeExit(Program& program) {
    const std::string& br = program.shared.lineBreak;
    for (;;) {
        const int e = SaveDataFile(program);
        if (e == 0) return;
        const MsgAnswer answer = program.services.messages->show(
            ProgramTitle(),
            FileErrorText(program, kDataFileName, e) + br +
                sjis::lit("メモを保存できませんでした。もう一度保存しますか？") + br +
                sjis::lit("「いいえ」を選ぶと保存しないで終了し、最後に保存した後の変更は失われます。"),
            MsgIcon::Stop, MsgButtons::YesNo);
        if (answer != MsgAnswer::Yes) return;
    }
}

bool DataFile(Program& program, DataFileMode mode) { return DataFile(program, mode, DiskFlush::On); }

bool DataFile(Program& program, DataFileMode mode, DiskFlush flush) {
    switch (mode) {
        case DataFileMode::Get:
            get(program);
            return true;
        case DataFileMode::Put:
            return put(program, flush);
    }
    return false;
}

}  // namespace core
