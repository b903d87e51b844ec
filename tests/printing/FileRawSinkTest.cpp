/*
 * Tests FileRawSink, which gathers raw label streams into one file, and RunRawJobs, which drives a
 * sink over a PrintRun. For a regular file, nothing shows at the path until Finish, and then the
 * full content appears there. An existing file is replaced with its mode kept, a symlink is
 * followed so the link stays a link, and an abandoned sink leaves the old content. Devices and
 * FIFOs are written directly, and an unwritable path fails every label with one Reporter message.
 * The RawRun tests check label order, FirstLabelOnly, and a progress callback that can stop a run
 * between labels.
 */
#include "printing/FileRawSink.h"

#include "platform/Reporter.h"
#include "printing/PrintRun.h"
#include "printing/RawRun.h"

#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <thread>

using namespace vintrel;
namespace fs = std::filesystem;

namespace {

// The explicit lengths keep the NUL bytes. The third stream is empty, yet it is still sent and
// counted, giving four Sends and a SentCount of 4.
const std::string kStreams[] = {std::string("\x1B@\x0FHELLO\r\n", 10), std::string("\0\xFF\0", 3),
                                "", "\r\n\x0C"};

std::string AllStreams() {
    std::string all;
    for (const auto& s : kStreams) {
        all += s;
    }
    return all;
}

void SendAll(RawSink& sink) {
    for (const auto& s : kStreams) {
        EXPECT_TRUE(sink.Send(s)) << sink.FirstError();
    }
}

size_t EntriesIn(const std::string& dir) {
    // Used to show that no temporary file is left beside the target.
    return size_t(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    // Keeps the permission bits, including setuid, setgid and sticky. If stat fails, st stays
    // zeroed and the result is 0.
    return st.st_mode & 07777;
}

}  // namespace

TEST(FileRawSink, NewFileAppearsWhole) {
    test::TempDir dir;
    std::string path = dir.File("labels.raw");
    FileRawSink sink(path);
    SendAll(sink);
    EXPECT_FALSE(fs::exists(path));  // only a temporary file until the run ends
    ASSERT_TRUE(sink.Finish()) << sink.FirstError();
    EXPECT_EQ(test::Slurp(path), AllStreams());
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
    EXPECT_EQ(sink.SentCount(), 4u);
    EXPECT_EQ(sink.FailedCount(), 0u);
    // umask can only be read by setting it, so it is set to 0 and restored at once. A new file
    // must get 0666 minus the mask, e.g. 0644 under 022.
    mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(ModeOf(path), 0666 & ~mask);
    // Once finished, the sink refuses further data.
    EXPECT_FALSE(sink.Send("late"));
}

TEST(FileRawSink, ReplacesAnExistingFileKeepingItsModeAndAbandonedRunKeepsIt) {
    test::TempDir dir;
    std::string path = dir.File("labels.raw");
    test::Spit(path, "old");
    ::chmod(path.c_str(), 0640);
    {
        FileRawSink abandoned(path);
        SendAll(abandoned);
    }
    // The abandoned sink was destroyed without Finish. The old content stays, and its temporary is
    // gone since the directory holds one entry.
    EXPECT_EQ(test::Slurp(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    FileRawSink sink(path);
    SendAll(sink);
    ASSERT_TRUE(sink.Finish());
    EXPECT_EQ(test::Slurp(path), AllStreams());
    // The replacement keeps the old file's 0640 instead of the umask default.
    EXPECT_EQ(ModeOf(path), 0640u);
}

TEST(FileRawSink, LinkStaysALinkToTheNewContent) {
    test::TempDir dir;
    std::string target = dir.File("target.raw"), link = dir.File("link.raw");
    test::Spit(target, "old");
    fs::create_symlink(target, link);
    FileRawSink sink(link);
    SendAll(sink);
    ASSERT_TRUE(sink.Finish());
    EXPECT_TRUE(fs::is_symlink(link));
    // The link is followed: its target receives the run while the link itself stays a link.
    EXPECT_EQ(test::Slurp(target), AllStreams());
}

TEST(FileRawSink, DevicesAreWrittenDirectly) {
    // /dev/null takes everything and stays the device it was.
    FileRawSink null("/dev/null");
    SendAll(null);
    EXPECT_TRUE(null.Finish());
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    test::TempDir dir;
    std::string fifo = dir.File("printer");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    // Slurp on a FIFO blocks until a writer opens it and reads until that writer closes. The
    // reader therefore ends only after the sink's scope closes, and join waits for that.
    std::thread reader([&] { received = test::Slurp(fifo); });
    {
        FileRawSink sink(fifo);
        SendAll(sink);
        EXPECT_TRUE(sink.Finish());
    }
    reader.join();
    EXPECT_EQ(received, AllStreams());
    // Nothing was created beside the FIFO.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);

    // A device with nothing to write is not opened: a FIFO would wait for a reader.
    FileRawSink idle(fifo);
    EXPECT_TRUE(idle.Finish());
}

TEST(FileRawSink, UnwritablePlacesFailEveryLabelAndTheRunSaysSo) {
    test::TempDir dir;
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.Path(), "neither a regular file nor a device"},
        {dir.File("missing/labels.raw"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        PrintRunInput in;
        in.Samples = 1;
        in.Containers = {3};
        PrintRun run(in);
        FileRawSink sink(c.path);
        CollectingReporter reporter;
        ScopedReporter scope(reporter);
        RawRunResult result = RunRawJobs(
            run, [](const RunLabel&) { return "x"; }, sink);
        EXPECT_EQ(result.Labels, 3u);
        EXPECT_EQ(result.Sent, 0u);
        EXPECT_EQ(result.Failed, 3u);
        EXPECT_NE(result.FirstError.find(c.reason), std::string::npos) << result.FirstError;
        ASSERT_EQ(reporter.messages.size(), 1u);
        EXPECT_EQ(reporter.messages[0].caption, "Vintrel");
        // The one message starts with the failure count, the path in quotes, then the path again
        // before the reason.
        EXPECT_EQ(reporter.messages[0].text.rfind(
                      "3 of 3 labels did not reach \"" + c.path + "\": " + c.path + ": ", 0),
                  0u)
            << reporter.messages[0].text;
    }
    // A failed run leaves no temporary file behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(RawRun, EveryLabelInOrderAndFirstLabelOnly) {
    test::TempDir dir;
    PrintRunInput in;
    in.Samples = 2;
    in.Containers = {2};
    // Two samples, each with two containers plus one blank analysis, make three labels per sample.
    // Numbering runs from 41 to 46, and each sample's blank comes last.
    in.BlankAnalyses = 1;
    in.SeqStart = 41;
    auto stream = [](const RunLabel& l) {
        return std::to_string(l.SequenceNumber) + (l.BlankAnalysis ? "b" : "a") + "\r\n";
    };
    CollectingReporter reporter;
    ScopedReporter scope(reporter);
    {
        FileRawSink sink(dir.File("all.raw"));
        // No Finish is called here. all.raw still holds the run, although an unfinished sink keeps
        // the old file, so RunRawJobs must finish the sink itself.
        RawRunResult result = RunRawJobs(PrintRun(in), stream, sink);
        EXPECT_TRUE(result.Ok());
        EXPECT_EQ(result.Sent, 6u);
    }
    EXPECT_EQ(test::Slurp(dir.File("all.raw")), "41a\r\n42a\r\n43b\r\n44a\r\n45a\r\n46b\r\n");
    // FirstLabelOnly cuts the run to its first label, 41a.
    in.FirstLabelOnly = true;
    {
        FileRawSink sink(dir.File("first.raw"));
        EXPECT_EQ(RunRawJobs(PrintRun(in), stream, sink).Sent, 1u);
    }
    EXPECT_EQ(test::Slurp(dir.File("first.raw")), "41a\r\n");
    EXPECT_TRUE(reporter.messages.empty());
}

TEST(RawRun, ProgressHearsOfEveryLabelAndCanStopTheRunBetweenLabels) {
    test::TempDir dir;
    PrintRunInput in;
    in.Samples = 1;
    in.Containers = {4};
    in.SeqStart = 1;
    auto stream = [](const RunLabel& l) { return std::to_string(l.SequenceNumber); };
    struct Case {
        uint64_t stopAfter;  // 0: never
        std::string written;
        bool cancelled;
    } cases[] = {
        {0, "1234", false},
        {2, "12", true},
        {4, "1234", false},  // a stop after the last label stops nothing
    };
    for (const Case& c : cases) {
        std::vector<std::pair<uint64_t, uint64_t>> heard;
        FileRawSink sink(dir.File("run.raw"));
        // The callback hears (done, total) after each label, and returning false stops the run.
        // With stopAfter 2, only labels 1 and 2 go out and Labels counts just those. With
        // stopAfter 4 the stop comes after the last label, so nothing is cancelled.
        RawRunResult result =
            RunRawJobs(PrintRun(in), stream, sink, [&](uint64_t done, uint64_t total) {
                heard.emplace_back(done, total);
                return done != c.stopAfter;
            });
        EXPECT_EQ(result.Cancelled, c.cancelled) << c.stopAfter;
        EXPECT_EQ(result.Labels, c.written.size());
        EXPECT_EQ(result.Sent, c.written.size());
        EXPECT_TRUE(result.Ok());
        ASSERT_EQ(heard.size(), c.written.size());
        EXPECT_EQ(heard.back(), std::make_pair(uint64_t(c.written.size()), uint64_t(4)));
        // The labels that went out are kept: they are already on their way to the printer.
        EXPECT_EQ(test::Slurp(dir.File("run.raw")), c.written);
    }
}
