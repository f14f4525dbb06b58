// The cover download without a network: serials, templates and URLs, the
// picture check, the fetch over a stand-in fetcher, and the job's life.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "cover_fixtures.h"
#include "desktop/launcher_cover.h"
#include "test_files.h"

namespace {

// The accepted rows have four letters and five digits in either case, with or without a separator
// after the letters and a dot after the third digit; the result is upper case with a dash. So
// slus_012.34 becomes SLUS-01234, while SLUS-01.234 is refused for its misplaced dot.
TEST(CoverSerial, NormalisesTheAcceptedFormsAndRefusesTheRest) {
    const struct {
        const char *text;
        const char *want;  // null: refused
    } cases[] = {
        {"slus_012.34", "SLUS-01234"}, {"SLUS01234", "SLUS-01234"}, {"slus-01234", "SLUS-01234"},
        {"SCES-00344", "SCES-00344"},  {"SLUS-0123", nullptr},      {"SLUS-01234X", nullptr},
        {"SLU-01234", nullptr},        {"SLUS-01.234", nullptr},    {"SLUS--01234", nullptr},
        {"SLUS-012..34", nullptr},     {"", nullptr},
    };
    for (const auto &c : cases) {
        char out[16] = "untouched";
        const int ok = launcher_cover_serial(c.text, out);
        EXPECT_EQ(ok, c.want ? 1 : 0) << c.text;
        if (c.want) {
            EXPECT_STREQ(out, c.want) << c.text;
        }
    }
    char out[16];
    EXPECT_EQ(launcher_cover_serial(nullptr, out), 0);
}

TEST(CoverTemplate, OnlyPlainHttpsPathsWithAPlaceholderPass) {
    // 18 characters up to the slash, 372 of x and 8 for {serial} make 398. One more still passes
    // and two more fail, so the longest template allowed is 399 characters.
    const std::string long_one = "https://a.example/" + std::string(372, 'x') + "{serial}";  // 398 characters
    EXPECT_EQ(long_one.size(), 398u);
    const struct {
        std::string text;
        int ok;
    } cases[] = {
        {"https://covers.example/ps1/{serial}.jpg", 1},
        {"https://covers.example/{serial}/{serial}-front.jpg", 1},
        {long_one, 1},
        {long_one + "x", 1},
        {long_one + "xx", 0},  // 400 characters
        {"https://covers.example/ps1/cover.jpg", 0},
        {"https://covers.example/ps1/{serial}.jpg?size=big", 0},
        {"https://covers.example:8443/{serial}.jpg", 0},
        {"http://covers.example/{serial}.jpg", 0},
        {"https://-covers.example/{serial}.jpg", 0},
        {"https://covers.example/{seri}.jpg", 0},
        {"https://covers.example/{serial}.jpg\n", 0},
    };
    for (const auto &c : cases) EXPECT_EQ(launcher_cover_template_ok(c.text.c_str()), c.ok) << c.text;
    EXPECT_EQ(launcher_cover_template_ok(nullptr), 0);
    // The second argument says whether the game already has art; an offer needs a good template
    // and no art.
    EXPECT_EQ(launcher_cover_fetch_offered("https://a.example/{serial}.jpg", 0), 1);
    EXPECT_EQ(launcher_cover_fetch_offered("https://a.example/{serial}.jpg", 1), 0) << "the game has art";
    EXPECT_EQ(launcher_cover_fetch_offered("https://a.example/x.jpg", 0), 0);
}

TEST(CoverUrl, FillsEveryPlaceholderAndEmptiesTheBufferWhenItDoesNotFit) {
    char url[64] = "stale";
    EXPECT_EQ(launcher_cover_url("https://c.example/{serial}/{serial}.png", "slus_012.34", url, sizeof url), 1);
    EXPECT_STREQ(url, "https://c.example/SLUS-01234/SLUS-01234.png");
    // The filled URL has 18 + 10 + 4 = 32 characters and needs 33 bytes, so it cannot fit in 20.
    // The buffer must come back empty rather than cut short, since a cut URL could still be taken
    // for a real one.
    char small[20] = "stale";
    EXPECT_EQ(launcher_cover_url("https://c.example/{serial}.png", "SLUS-01234", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    // Four digits make no serial. url still holds the result of the first call, so the empty
    // string proves that it was cleared.
    EXPECT_EQ(launcher_cover_url("https://c.example/{serial}.png", "SLUS-1234", url, sizeof url), 0);
    EXPECT_STREQ(url, "");
}

TEST(CoverCheck, AcceptsSensiblePngAndJpegPicturesOnly) {
    testfs::TempDir dir;
    // The rows sit on both sides of the limits: a width of 64 passes, 63 and 4097 fail; 1024 bytes
    // pass, 1023 fail; 8u << 20 = 8388608 bytes pass and one more fails. Frame markers C0 and C2
    // pass, C3 and C9 fail. The segment past the end claims 0xFFF0 = 65520 bytes in a file of
    // 2006, so following its length would leave the file.
    const struct {
        const char *name;
        std::string bytes;
        int w, h;  // 0: refused
    } cases[] = {
        {"png", cover_png_header(64, 100, 1024), 64, 100},
        {"png narrow", cover_png_header(63, 100, 4096), 0, 0},
        {"png too wide", cover_png_header(4097, 100, 4096), 0, 0},
        {"png short", cover_png_header(200, 200, 1023), 0, 0},
        {"png at the size limit", cover_png_header(200, 280, 8u << 20), 200, 280},
        {"png over the size limit", cover_png_header(200, 280, (8u << 20) + 1), 0, 0},
        {"jpeg sof0 after app0 and dqt", cover_jpeg_header(0xC0, 300, 420, 2048), 300, 420},
        {"jpeg progressive", cover_jpeg_header(0xC2, 300, 420, 2048), 300, 420},
        {"jpeg lossless", cover_jpeg_header(0xC3, 300, 420, 2048), 0, 0},
        {"jpeg arithmetic", cover_jpeg_header(0xC9, 300, 420, 2048), 0, 0},
        {"jpeg short", cover_jpeg_header(0xC0, 300, 420, 1023), 0, 0},
        {"jpeg tiny sides", cover_jpeg_header(0xC0, 40, 420, 2048), 0, 0},
        {"jpeg segment past the end", std::string("\xFF\xD8\xFF\xE0\xFF\xF0", 6) + std::string(2000, '\0'), 0, 0},
        {"jpeg scan before a frame", std::string("\xFF\xD8\xFF\xDA\x00\x08", 6) + std::string(2000, '\0'), 0, 0},
        {"html", "<!DOCTYPE html><html><body>Not here</body></html>" + std::string(2000, ' '), 0, 0},
    };
    for (const auto &c : cases) {
        const std::string path = dir.file("picture");
        testfs::write_file(path, c.bytes);
        // -1 is neither a size nor a refusal, so the checks below also prove that both values are
        // set to 0 when a file is refused.
        int w = -1, h = -1;
        EXPECT_EQ(launcher_cover_check_file(path.c_str(), &w, &h), c.w ? 1 : 0) << c.name;
        EXPECT_EQ(w, c.w) << c.name;
        EXPECT_EQ(h, c.h) << c.name;
    }
    EXPECT_EQ(launcher_cover_check_file(dir.file("missing").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(launcher_cover_check_file(dir.path().c_str(), nullptr, nullptr), 0) << "a folder";
}

// A stand-in fetcher: what each URL answers, and which URLs were asked.
struct FakeSource {
    // code is what fetch returns and body is what it writes to dest; an empty body writes no file.
    struct Answer {
        int code;
        std::string body;
    };
    std::map<std::string, Answer> answers;  // missing: 404
    std::vector<std::string> asked;

    // Passed to the launcher as its fetcher, with the FakeSource travelling through user. The URL
    // is noted before the lookup, so asked also counts requests that end in not found.
    static int fetch(void *user, const char *url, const char *dest) {
        FakeSource *self = static_cast<FakeSource *>(user);
        self->asked.push_back(url);
        const auto it = self->answers.find(url);
        if (it == self->answers.end()) return LAUNCHER_FETCH_NOT_FOUND;
        if (!it->second.body.empty()) testfs::write_file(dest, it->second.body);
        return it->second.code;
    }
};

const char kTemplate[] = "https://covers.example/{serial}.jpg";
std::string url_of(const char *serial) { return std::string("https://covers.example/") + serial + ".jpg"; }

// Each row gives answers for two serials, tried in order; a serial without an answer is not found.
// The rows fix which outcome wins: a failure or a web page outranks not found at the other serial,
// and a missing tool does not replace a failure or a web page met before it.
TEST(CoverFetch, ResultsFollowWhatTheSourceAnswersForEachSerial) {
    const std::string picture = cover_jpeg_header(0xC0, 300, 420, 4096);
    const std::string html = "<html>" + std::string(3000, ' ') + "</html>";
    const struct {
        const char *name;
        std::vector<std::pair<const char *, FakeSource::Answer>> answers;
        int want;
    } cases[] = {
        {"not found anywhere", {}, LAUNCHER_COVER_NOT_AT_SOURCE},
        {"a server error for one", {{"SLUS-00001", {LAUNCHER_FETCH_FAILED, ""}}}, LAUNCHER_COVER_NO_NETWORK},
        {"a web page", {{"SLUS-00001", {LAUNCHER_FETCH_OK, html}}}, LAUNCHER_COVER_NOT_A_PICTURE},
        {"the second serial's picture", {{"SLUS-00002", {LAUNCHER_FETCH_OK, picture}}}, LAUNCHER_COVER_SAVED},
        {"no tool", {{"SLUS-00001", {LAUNCHER_FETCH_NO_TOOL, ""}}}, LAUNCHER_COVER_NO_TOOL},
        {"no tool after a failure",
         {{"SLUS-00001", {LAUNCHER_FETCH_FAILED, ""}}, {"SLUS-00002", {LAUNCHER_FETCH_NO_TOOL, ""}}},
         LAUNCHER_COVER_NO_NETWORK},
        {"no tool after a web page",
         {{"SLUS-00001", {LAUNCHER_FETCH_OK, html}}, {"SLUS-00002", {LAUNCHER_FETCH_NO_TOOL, ""}}},
         LAUNCHER_COVER_NOT_A_PICTURE},
    };
    for (const auto &c : cases) {
        testfs::TempDir dir;
        FakeSource source;
        for (const auto &a : c.answers) source.answers[url_of(a.first)] = a.second;
        // The second serial is given unnormalised while the answers are keyed by SLUS-00002, so a
        // match shows that it was normalised before the URL was built.
        const char *serials[] = {"SLUS-00001", "slus_000.02"};
        char used[16] = "stale";
        const std::string dest = dir.file("launcher-cover.jpg");
        const int got = launcher_cover_fetch_sync(kTemplate, serials, 2, dest.c_str(), FakeSource::fetch, &source, used);
        EXPECT_EQ(got, c.want) << c.name;
        // The one row that saves does so with the second serial, so a save names SLUS-00002; the
        // other results must replace "stale" with an empty string.
        EXPECT_STREQ(used, got == LAUNCHER_COVER_SAVED ? "SLUS-00002" : "") << c.name;
        EXPECT_EQ(testfs::exists(dest), got == LAUNCHER_COVER_SAVED) << c.name;
        if (got == LAUNCHER_COVER_SAVED) {
            EXPECT_EQ(testfs::read_file(dest), picture) << c.name;
        }
        // The download goes to dest plus .part first, and that file must be gone after success and
        // refusal alike.
        EXPECT_FALSE(testfs::exists(dest + ".part")) << c.name;
    }
}

TEST(CoverFetch, TriesEachDistinctSerialOnceAndRefusesBadInputs) {
    testfs::TempDir dir;
    const std::string dest = dir.file("launcher-cover.jpg");
    FakeSource source;
    // Three spellings of SLUS-01234, one text that is no serial and a null: five entries, one
    // request.
    const char *alike[] = {"SLUS-01234", "slus_012.34", "bad", nullptr, "SLUS01234"};
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, alike, 5, dest.c_str(), FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_NOT_AT_SOURCE);
    EXPECT_EQ(source.asked, std::vector<std::string>{url_of("SLUS-01234")});

    const char *none[] = {"bad", "SLUS-1"};
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, none, 2, dest.c_str(), FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_NO_SERIAL);
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, alike, 0, dest.c_str(), FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_NO_SERIAL);
    EXPECT_EQ(launcher_cover_fetch_sync("http://x.example/{serial}", alike, 1, dest.c_str(), FakeSource::fetch,
                                        &source, nullptr),
              LAUNCHER_COVER_NO_SOURCE);
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, alike, 1, "", FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_CANNOT_SAVE);
    // Still the single request of the first call: bad serials, a bad template and an empty
    // destination are refused before the fetcher is called.
    EXPECT_EQ(source.asked.size(), 1u) << "nothing more was fetched";
}

TEST(CoverFetch, ARefusedAnswerKeepsTheCoverAndAnUnsavableOneSaysSo) {
    testfs::TempDir dir;
    const std::string dest = dir.file("launcher-cover.jpg");
    const std::string old_cover = cover_png_header(200, 280, 2048);
    testfs::write_file(dest, old_cover);
    FakeSource source;
    source.answers[url_of("SLUS-00001")] = {LAUNCHER_FETCH_OK, "<html></html>" + std::string(2000, ' ')};
    const char *serials[] = {"SLUS-00001"};
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, serials, 1, dest.c_str(), FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_NOT_A_PICTURE);
    // The refused page went to the .part file and never replaced dest, so the old cover is whole.
    EXPECT_EQ(testfs::read_file(dest), old_cover);

    // A folder in the cover's place cannot be replaced.
    const std::string blocked = dir.file("blocked.jpg");
    mkdir(blocked.c_str(), 0755);
    // A file inside keeps the folder from being deleted to make way for the cover, as an empty one
    // could be.
    testfs::write_file(blocked + "/inside", "x");
    // A good picture this time, so the fetch gets as far as putting it in place, and that step is
    // what fails.
    source.answers[url_of("SLUS-00001")] = {LAUNCHER_FETCH_OK, cover_png_header(200, 280, 2048)};
    EXPECT_EQ(launcher_cover_fetch_sync(kTemplate, serials, 1, blocked.c_str(), FakeSource::fetch, &source, nullptr),
              LAUNCHER_COVER_CANNOT_SAVE);
    EXPECT_FALSE(testfs::exists(blocked + ".part"));
}

TEST(CoverFetch, EveryResultHasItsText) {
    EXPECT_STREQ(launcher_cover_state_text(1), "Fetching the cover...");
    EXPECT_STREQ(launcher_cover_state_text(2), "Cover saved.");
    EXPECT_STREQ(launcher_cover_state_text(3), "No cover for this disc at the source.");
    EXPECT_STREQ(launcher_cover_state_text(4), "The cover could not be fetched (no network?).");
    EXPECT_STREQ(launcher_cover_state_text(5), "The file that came back is not a picture.");
    EXPECT_STREQ(launcher_cover_state_text(6), "This disc has no serial to look up.");
    EXPECT_STREQ(launcher_cover_state_text(7), "This system has no curl to fetch the cover with.");
    EXPECT_STREQ(launcher_cover_state_text(8), "The cover could not be saved in the game folder.");
    EXPECT_STREQ(launcher_cover_state_text(9), "This game does not name a place to fetch covers from.");
    // 0 is the state with no job and 10 lies past the last result; both give an empty string, not
    // null.
    EXPECT_STREQ(launcher_cover_state_text(0), "");
    EXPECT_STREQ(launcher_cover_state_text(10), "");
}

// A fetcher held until the test lets it go, or until the job is stopped.
struct GatedSource {
    // Guards entered and released, which the test's thread and the fetching thread share. body is
    // set before the job starts.
    std::mutex lock;
    std::condition_variable changed;
    bool entered = false, released = false;
    std::string body;

    static int fetch(void *user, const char *, const char *dest) {
        GatedSource *self = static_cast<GatedSource *>(user);
        // Written before entered is set, so a test that has returned from wait_entered can count
        // on the partial file being there.
        testfs::write_file(dest, "partial");
        std::unique_lock<std::mutex> hold(self->lock);
        self->entered = true;
        self->changed.notify_all();
        // Setting the stop flag does not signal changed, so the wait wakes every 5 ms to look at
        // it. With a plain wait, a fetch that is never released would not see the stop.
        while (!self->released && !launcher_cover_stop_flag()->load()) {
            self->changed.wait_for(hold, std::chrono::milliseconds(5));
        }
        // Stopped: the partial file is left in place, so removing it is up to the cover job.
        if (!self->released) return LAUNCHER_FETCH_FAILED;
        testfs::write_file(dest, self->body);
        return LAUNCHER_FETCH_OK;
    }
    // The predicate makes this return at once when the fetch got to its gate first; a bare wait
    // would miss that signal.
    void wait_entered() {
        std::unique_lock<std::mutex> hold(lock);
        changed.wait(hold, [this] { return entered; });
    }
    void release() {
        std::lock_guard<std::mutex> hold(lock);
        released = true;
        changed.notify_all();
    }
};

// Atomic because the notice may come from another thread than the test's.
std::atomic<int> g_notified{0};
void count_notice() { ++g_notified; }

TEST(CoverJob, RunsOneJobAtATimeAndReportsItsEndOnce) {
    testfs::TempDir dir;
    const std::string dest = dir.file("launcher-cover.jpg");
    GatedSource source;
    source.body = cover_jpeg_header(0xC0, 300, 420, 2048);
    const char *serials[] = {"slus-00001", "SLUS-00001", "SCUS-00002"};
    launcher_cover_job_set_notify(count_notice);
    g_notified = 0;
    ASSERT_EQ(launcher_cover_job_start(kTemplate, serials, 3, dest.c_str(), GatedSource::fetch, &source), 1);
    // Once the fetch is held at its gate the job is sure to be running, so the checks below do not
    // depend on timing.
    source.wait_entered();
    EXPECT_EQ(launcher_cover_job_poll(nullptr), 1);
    EXPECT_EQ(launcher_cover_job_start(kTemplate, serials, 3, dest.c_str(), GatedSource::fetch, &source), 0)
        << "a second job while one runs";
    EXPECT_EQ(launcher_cover_job_take_finished(), 0);
    source.release();
    while (launcher_cover_job_poll(nullptr) == 1) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    char used[16] = "stale";
    EXPECT_EQ(launcher_cover_job_poll(used), LAUNCHER_COVER_SAVED);
    EXPECT_STREQ(used, "SLUS-00001");
    // The end is handed out once: the first take gives 1 and the next 0, while poll goes on giving
    // the result.
    EXPECT_EQ(launcher_cover_job_take_finished(), 1);
    EXPECT_EQ(launcher_cover_job_take_finished(), 0);
    EXPECT_EQ(launcher_cover_job_poll(nullptr), LAUNCHER_COVER_SAVED) << "done stays until the next start";
    EXPECT_EQ(g_notified.load(), 1);
    launcher_cover_job_shutdown();
    EXPECT_EQ(launcher_cover_job_poll(nullptr), 0);
    EXPECT_EQ(launcher_cover_job_start(kTemplate, serials, 1, "", nullptr, nullptr), 0);
    // The hook outlives the test, so it is taken out again before another job could call it.
    launcher_cover_job_set_notify(nullptr);
}

// release is never called, so the fetch can end through the stop flag alone. The files are checked
// right after launcher_cover_job_shutdown, which therefore has to wait for the fetch to end;
// source is also a local that the fetch uses until it returns.
TEST(CoverJob, ClosingTheWindowStopsTheFetchAndRemovesItsFiles) {
    testfs::TempDir dir;
    const std::string dest = dir.file("launcher-cover.jpg");
    GatedSource source;
    const char *serials[] = {"SLUS-00001", "SLUS-00002"};
    ASSERT_EQ(launcher_cover_job_start(kTemplate, serials, 2, dest.c_str(), GatedSource::fetch, &source), 1);
    source.wait_entered();
    ASSERT_TRUE(testfs::exists(dest + ".part"));
    launcher_cover_job_shutdown();
    EXPECT_FALSE(testfs::exists(dest + ".part"));
    EXPECT_FALSE(testfs::exists(dest));
    EXPECT_EQ(launcher_cover_job_poll(nullptr), 0);
    EXPECT_EQ(launcher_cover_job_take_finished(), 0) << "nothing is reported to a window that is gone";
}

}  // namespace
