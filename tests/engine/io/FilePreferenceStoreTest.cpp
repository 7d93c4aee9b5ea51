/*
 * Drives the preference store on real folders: saving and reopening, recovering from bad or
 * missing files, failures in the middle of a save, and unexpected things lying at the names it
 * uses. A store loads when it is constructed and saves on Flush, and a second store opened on the
 * same folder shows what really reached the disk. Next to the saved file there may be a backup of
 * the previous save, a temporary file, and numbered names for what was moved aside. Wrapped file
 * systems count operations or make one fail, and the log shows what was reported.
 */
#include "engine/io/FilePreferenceStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "engine/io/FaultInjectingFileSystem.h"
#include "engine/io/FaultInjectingPreferenceStore.h"
#include "engine/io/Log.h"
#include "engine/io/PosixFileSystem.h"
#include "engine/io/TempFolder.h"

namespace {

using engine::FaultInjectingFileSystem;
using engine::FaultMode;
using engine::FileOperation;
using engine::FilePreferenceStore;
using engine::Log;

// Without the echo, the complaints these tests provoke stay out of the test output; they can still
// be read through Recent.
Log QuietLog() {
    Log log;
    log.SetEchoToStderr(false);
    return log;
}

// Matches part of a line, so a test names only the words it cares about and not the whole message.
bool LogMentions(const Log& log, const std::string& text) {
    return std::any_of(log.Recent().begin(), log.Recent().end(), [&text](const std::string& line) {
        return line.find(text) != std::string::npos;
    });
}

// The stored value is a string that itself holds JSON, hence the inner escapes: reading "Progress"
// gives {"Gold":25}.
const std::string GoodFile = R"({"Progress": "{\"Gold\":25}"})";

TEST(FilePreferenceStore, RoundTripsUnicodeValuesThroughANewFolder) {
    TempFolder temp;
    // Neither level exists yet, so the store has to create both.
    const auto folder = temp / "nested/data";
    const std::string progress =
        R"({"Session":{"Gold":10,"Treats":[{"Type":"Candy","Value":3}]},"Tutor":{"IsPassed":false}})";
    Log log = QuietLog();
    {
        // The inner scope ends this store before the folder is opened again, so the values below
        // can only come from the disk.
        FilePreferenceStore store(folder, log);
        EXPECT_FALSE(store.Read("Progress"));
        store.Write("Progress", progress);
        store.Write("Имя", "Реклама за награду 🎃 \"quoted\"\nsecond line\t\\");
        // An empty key with an empty value is a real entry: it must read back as an empty string,
        // not as missing.
        store.Write("", "");
        ASSERT_TRUE(store.Flush());
    }

    FilePreferenceStore reopened(folder, log);

    EXPECT_EQ(reopened.Read("Progress"), progress);
    EXPECT_EQ(reopened.Read("Имя"), "Реклама за награду 🎃 \"quoted\"\nsecond line\t\\");
    EXPECT_EQ(reopened.Read(""), "");
    EXPECT_FALSE(reopened.Read("Missing"));
    // A first start in a new folder is normal and must not log anything; the first line is only
    // fetched for the message when the check fails.
    EXPECT_TRUE(log.Recent().empty()) << log.Recent().front();
}

TEST(FilePreferenceStore, MovesAnUnreadableFileAsideAndStartsFresh) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The truncated case keeps 14 of 29 characters and so ends right after the quote that opens
    // the value. The binary case gives its length because the text starts with a null byte, which
    // would otherwise end it at once. The last two cases are valid JSON of the wrong shape.
    const Case cases[] = {
        {"corrupt", "{\"Progress\": \"x\", ]"},
        {"truncated", GoodFile.substr(0, GoodFile.size() / 2)},
        {"empty", ""},
        {"binary", std::string("\0\xff\xfe{", 4)},
        {"not an object", "[\"Progress\"]"},
        {"value not a string", R"({"Progress": {"Gold": 10}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        TempFolder::Put(temp / "preferences.json", c.bytes);
        Log log = QuietLog();

        FilePreferenceStore store(temp.Path(), log);

        // Numbering starts at 1 in a folder where nothing was moved aside before.
        const auto moved = temp / "preferences.json.unreadable-1";
        EXPECT_FALSE(store.Read("Progress"));
        // The bytes must survive exactly, so that whatever was in the file can still be recovered
        // by hand.
        EXPECT_EQ(TempFolder::Get(moved), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(temp / "preferences.json"));
        EXPECT_TRUE(LogMentions(log, "moved it to " + moved.string()));
        EXPECT_TRUE(LogMentions(log, "starting fresh"));
    }
}

TEST(FilePreferenceStore, NeverOverwritesAFileMovedAsideEarlier) {
    TempFolder temp;
    // Number 1 is taken, so the bad file has to go to number 2.
    TempFolder::Put(temp / "preferences.json.unreadable-1", "first");
    TempFolder::Put(temp / "preferences.json", "second");
    Log log = QuietLog();

    FilePreferenceStore store(temp.Path(), log);
    store.Write("Progress", "fresh");
    ASSERT_TRUE(store.Flush());

    EXPECT_EQ(TempFolder::Get(temp / "preferences.json.unreadable-1"), "first");
    EXPECT_EQ(TempFolder::Get(temp / "preferences.json.unreadable-2"), "second");
    EXPECT_EQ(FilePreferenceStore(temp.Path(), log).Read("Progress"), "fresh");
}

TEST(FilePreferenceStore, TakesTheBackupWhenTheFileIsBadOrGone) {
    struct Case {
        const char* name;
        const char* mainFile;  // null: no file
        const char* expectedLine;
    };
    const Case cases[] = {
        {"unreadable", "{\"Progress\":", "moved it to"},
        {"missing", nullptr, "using the backup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder temp;
        // A null name leaves the folder with a backup only, as if the main file had been deleted.
        if (c.mainFile != nullptr) {
            TempFolder::Put(temp / "preferences.json", c.mainFile);
        }
        TempFolder::Put(temp / "preferences.json.bak", GoodFile);
        Log log = QuietLog();

        FilePreferenceStore store(temp.Path(), log);

        EXPECT_EQ(store.Read("Progress"), "{\"Gold\":25}");
        EXPECT_TRUE(LogMentions(log, c.expectedLine));
        EXPECT_TRUE(
            LogMentions(log, "using the backup " + (temp / "preferences.json.bak").string()));
        // Starting fresh is reported only when nothing could be recovered, and here the backup
        // gave the value.
        EXPECT_FALSE(LogMentions(log, "starting fresh"));
    }
}

TEST(FilePreferenceStore, FlushKeepsThePreviousFileAsBackupAndSyncsBoth) {
    TempFolder temp;
    Log log = QuietLog();
    engine::PosixFileSystem disk;
    // No fault is set; the wrapper is here only to count what the store does.
    FaultInjectingFileSystem counting(disk);
    FilePreferenceStore store(temp.Path(), log, counting);

    store.Write("Progress", "one");
    ASSERT_TRUE(store.Flush());
    store.Write("Progress", "two");
    ASSERT_TRUE(store.Flush());

    // This store is not given the counting file system, so its reads do not disturb the counts
    // below.
    EXPECT_EQ(FilePreferenceStore(temp.Path(), log).Read("Progress"), "two");
    // With the main file gone a new store has to fall back to the backup, which shows that it
    // holds the save before the last.
    std::filesystem::remove(temp / "preferences.json");
    EXPECT_EQ(FilePreferenceStore(temp.Path(), log).Read("Progress"), "one");
    EXPECT_FALSE(std::filesystem::exists(temp / "preferences.json.tmp"));
    // Two flushes, each with one sync of the file and one of the folder; without the folder's sync
    // a rename might not survive a power cut.
    EXPECT_EQ(counting.Count(FileOperation::Sync), 2);
    EXPECT_EQ(counting.Count(FileOperation::SyncFolder), 2);
}

// Each step of a save fails in turn, as an error the store sees or as a crash after which
// nothing reaches the disk; a new store on the folder must find a complete save.
TEST(FilePreferenceStore, InterruptedFlushLeavesTheLastGoodSaveReadable) {
    struct Case {
        FileOperation operation;
        const char* expected;  // what a new store reads afterwards
    };
    const Case cases[] = {
        {FileOperation::CreateFolder, "old"},
        {FileOperation::Open, "old"},
        {FileOperation::Write, "old"},
        {FileOperation::Sync, "old"},
        {FileOperation::Close, "old"},
        {FileOperation::Remove, "old"},
        {FileOperation::Link, "old"},
        {FileOperation::Rename, "old"},
        // The new file is already in place when only the folder's sync fails.
        {FileOperation::SyncFolder, "new"},
    };
    for (const Case& c : cases) {
        for (const FaultMode mode : {FaultMode::Error, FaultMode::Crash}) {
            SCOPED_TRACE(std::string("operation ") + std::to_string(static_cast<int>(c.operation)) +
                         (mode == FaultMode::Crash ? " crash" : " error"));
            TempFolder temp;
            Log log = QuietLog();
            engine::FaultInjectingPreferenceStore store(temp.Path(), log);
            // Two saves come first, so that "old" is in the main file and "older" in the backup. A
            // store that lost the main file would read "older", which no case accepts.
            store.Write("Progress", "older");
            ASSERT_TRUE(store.Flush());
            store.Write("Progress", "old");
            ASSERT_TRUE(store.Flush());
            const std::size_t linesBefore = log.Recent().size();

            // Armed only now, so the two saves above run undisturbed and the fault hits the save
            // of "new".
            store.Faults().FailOn(c.operation, 1, mode);
            store.Write("Progress", "new");
            const bool flushed = store.Flush();

            EXPECT_FALSE(flushed);
            // One failed save gives exactly one new line, whichever step failed.
            EXPECT_EQ(log.Recent().size(), linesBefore + 1);
            EXPECT_TRUE(LogMentions(log, "cannot save"));
            // A log of its own, so that complaints of the new store are not mixed up with those of
            // the failed save.
            Log freshLog = QuietLog();
            EXPECT_EQ(FilePreferenceStore(temp.Path(), freshLog).Read("Progress"), c.expected);
            // Not even a crash may leave a half-written file under a name that the next start
            // reads.
            EXPECT_FALSE(LogMentions(freshLog, "cannot be read"));
            // After a simulated crash nothing from this store reaches the disk, so cleaning up and
            // saving again can be expected only after an error.
            if (mode == FaultMode::Error) {
                EXPECT_FALSE(std::filesystem::exists(temp / "preferences.json.tmp"));
                // There is no new Write before this: a failed flush keeps its values pending, and
                // the retry saves "new".
                EXPECT_TRUE(store.Flush());  // the next save goes through
                EXPECT_EQ(FilePreferenceStore(temp.Path(), freshLog).Read("Progress"), "new");
            }
        }
    }
}

TEST(FilePreferenceStore, RefusesToSaveOverAFileItCouldNotMoveAside) {
    TempFolder temp;
    TempFolder::Put(temp / "preferences.json", "{broken");
    Log log = QuietLog();
    engine::PosixFileSystem disk;
    FaultInjectingFileSystem faults(disk);
    // Must be set before the store is constructed, since the bad file is moved aside during
    // construction.
    faults.FailOn(FileOperation::Rename);
    FilePreferenceStore store(temp.Path(), log, faults);

    store.Write("Progress", "fresh");
    const bool flushed = store.Flush();

    EXPECT_FALSE(flushed);
    // A save would have replaced the only copy of the unreadable file, so Flush has to fail and
    // leave it alone.
    EXPECT_EQ(TempFolder::Get(temp / "preferences.json"), "{broken");
    EXPECT_TRUE(LogMentions(log, "saving is off"));
}

}  // namespace

namespace {

// What is planted in the data folder never leads the store astray: a pipe at the file's name is
// moved aside without blocking the start, a leftover temporary file goes, and links at the
// temporary or the saved file's name are neither written through nor kept as the backup.
TEST(FilePreferenceStore, PlantedPipesLinksAndLeftoversAreNotFollowed) {
    namespace fs = std::filesystem;
    {
        SCOPED_TRACE("a pipe at the file's name");
        TempFolder temp;
        ASSERT_EQ(::mkfifo((temp / "preferences.json").c_str(), 0600), 0);
        Log log = QuietLog();
        FilePreferenceStore store(temp.Path(), log);  // would block forever on a plain open
        EXPECT_TRUE(fs::is_fifo(temp / "preferences.json.unreadable-1"));
        EXPECT_TRUE(LogMentions(log, "not a regular file"));
        store.Write("Progress", "fresh");
        EXPECT_TRUE(store.Flush());
        // The rename has freed the name, so the save puts an ordinary file where the pipe was.
        EXPECT_TRUE(fs::is_regular_file(temp / "preferences.json"));
    }
    {
        SCOPED_TRACE("a link and a leftover at the temporary file's name");
        TempFolder temp;
        TempFolder::Put(temp / "target", "not ours");
        TempFolder::Put(temp / "preferences.json", GoodFile);
        fs::create_symlink(temp / "target", temp / "preferences.json.tmp");
        Log log = QuietLog();
        FilePreferenceStore store(temp.Path(), log);
        // symlink_status looks at the link itself; a plain exists would follow it to the target
        // and answer for that file.
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "preferences.json.tmp")))
            << "the leftover went at the start";
        // This link appears after construction, so the flush has to deal with it and not the
        // cleanup at the start.
        fs::create_symlink(temp / "target", temp / "preferences.json.tmp");  // planted again
        store.Write("Progress", "new");
        ASSERT_TRUE(store.Flush());
        // Opening the temporary name through the link would have overwritten this file.
        EXPECT_EQ(TempFolder::Get(temp / "target"), "not ours");
        EXPECT_FALSE(fs::is_symlink(temp / "preferences.json"));
        EXPECT_FALSE(fs::is_symlink(temp / "preferences.json.bak"));
        EXPECT_EQ(FilePreferenceStore(temp.Path(), log).Read("Progress"), "new");
    }
    {
        SCOPED_TRACE("a folder at the temporary file's name");
        TempFolder temp;
        TempFolder::Put(temp / "preferences.json", GoodFile);
        fs::create_directory(temp / "preferences.json.tmp");
        // A folder with something in it cannot simply be deleted as a leftover file can, so it is
        // moved aside with its contents.
        TempFolder::Put(temp / "preferences.json.tmp" / "inside", "kept");
        Log log = QuietLog();
        FilePreferenceStore store(temp.Path(), log);
        store.Write("Progress", "new");
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(TempFolder::Get(temp / "preferences.json.tmp.unreadable-1" / "inside"), "kept");
        EXPECT_TRUE(LogMentions(log, "moved it to"));
        EXPECT_EQ(FilePreferenceStore(temp.Path(), log).Read("Progress"), "new");
    }
    {
        SCOPED_TRACE("a link at the saved file's name");
        TempFolder temp;
        // The target is a valid save, so the store has no reason to move the name aside as
        // unreadable; what matters is how the flush treats the link.
        TempFolder::Put(temp / "target", GoodFile);
        fs::create_symlink(temp / "target", temp / "preferences.json");
        Log log = QuietLog();
        FilePreferenceStore store(temp.Path(), log);
        store.Write("Progress", "new");
        ASSERT_TRUE(store.Flush());
        // The save replaces the link itself and leaves the file it points to as it was.
        EXPECT_EQ(TempFolder::Get(temp / "target"), GoodFile);
        EXPECT_FALSE(fs::exists(fs::symlink_status(temp / "preferences.json.bak")))
            << "a link is no backup";
        EXPECT_FALSE(fs::is_symlink(temp / "preferences.json"));
    }
}

// The log is never appended through a link, hard or symbolic, nor opened on a pipe.
TEST(Log, RefusesALinkOrAPipeForItsFile) {
    namespace fs = std::filesystem;
    TempFolder temp;
    TempFolder::Put(temp / "target", "");
    fs::create_symlink(temp / "target", temp / "linked.log");
    // A hard link has the type of an ordinary file; only the number of names the file has sets it
    // apart.
    fs::create_hard_link(temp / "target", temp / "hard.log");
    ASSERT_EQ(::mkfifo((temp / "pipe.log").c_str(), 0600), 0);
    Log log = QuietLog();

    EXPECT_FALSE(log.OpenFile(temp / "linked.log"));
    EXPECT_FALSE(log.OpenFile(temp / "hard.log"));
    // Opening a pipe for writing normally waits for a reader, so this has to return false and not
    // hang.
    EXPECT_FALSE(log.OpenFile(temp / "pipe.log"));
    // The three refusals must leave the log able to open a proper file.
    ASSERT_TRUE(log.OpenFile(temp / "plain.log"));
    log.Write("a line");

    EXPECT_EQ(TempFolder::Get(temp / "target"), "");
    // Read while the log is still open, so the line must have reached the file by the time Write
    // returns; Write adds the line break itself.
    EXPECT_EQ(TempFolder::Get(temp / "plain.log"), "a line\n");
}

}  // namespace
