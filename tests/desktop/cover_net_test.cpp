// The cover download over the real curl against a local https source with a
// test certificate authority, in a private network; the player's ~/.curlrc
// would send every request to a dead proxy, so a fetch that reads it fails.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "run_program.h"
#include "test_files.h"

namespace {

using Env = std::vector<std::pair<std::string, const char *>>;

// Receives the JPEG encoder's output; context is the std::string given as &out in jpeg_picture.
// The encoder may hand the picture over in several pieces, so the bytes are appended.
void append_bytes(void *context, void *data, int size) {
    static_cast<std::string *>(context)->append(static_cast<const char *>(data), size_t(size));
}

// A solid-coloured JPEG picture of w x h.
std::string jpeg_picture(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 3);
    for (size_t i = 0; i < px.size(); i += 3) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
    }
    std::string out;
    stbi_write_jpg_to_func(append_bytes, &out, w, h, 3, px.data(), 90);
    return out;
}

// Tries the same unshare -rn that in_network uses, on a command that does nothing. Exit code 0
// means that both the user namespace and the network namespace could be made, which some
// containers forbid.
bool private_network_available() {
    return testfs::run_program({"/usr/bin/unshare", "-rn", "/bin/true"}, "").exit_code == 0;
}

class CoverSource : public ::testing::Test {
protected:
    void SetUp() override {
        if (!private_network_available()) GTEST_SKIP() << "no private network namespace (unshare -rn) here";
        server_ = dir_.file("server");
        mkdir(server_.c_str(), 0755);
        mkdir((server_ + "/covers").c_str(), 0755);
        picture_ = jpeg_picture(200, 280, 200, 30, 40);
        // The cover check refuses a file under 1024 bytes, so a picture that compressed too well
        // would fail for its size.
        ASSERT_GT(picture_.size(), 1024u);
        testfs::write_file(server_ + "/covers/SLUS-00001.jpg", picture_);
        // More than 2000 bytes long, so the page is refused for its content and not for being too
        // short.
        testfs::write_file(server_ + "/covers/TEXT-00001.jpg",
                           "<!DOCTYPE html><html><body>" + std::string(2000, '.') + "</body></html>");
        home_ = dir_.file("home");
        mkdir(home_.c_str(), 0755);
        testfs::write_file(home_ + "/.curlrc", "proxy = \"http://127.0.0.1:9\"\n");
        ca_ = server_ + "/ca.pem";
        // The cover gets a folder of its own, so that game_folder lists what a fetch left behind
        // and nothing else.
        mkdir(dir_.file("game").c_str(), 0755);
        dest_ = dir_.file("game/launcher-cover.jpg");
    }

    // Runs the command in the private network beside the source.
    testfs::ProgramResult in_network(std::vector<std::string> command) {
        std::vector<std::string> argv = {"/usr/bin/unshare", "-rn", "/usr/bin/python3", COVER_SERVER, server_, "--"};
        argv.insert(argv.end(), command.begin(), command.end());
        // Env keeps bare pointers, which stay valid because home_ and ca_ are members. curl looks
        // for its configuration under both HOME and XDG_CONFIG_HOME, so both lead to the .curlrc
        // with the dead proxy; CURL_CA_BUNDLE makes curl accept the test authority's certificate.
        const Env env = {{"HOME", home_.c_str()}, {"XDG_CONFIG_HOME", home_.c_str()}, {"CURL_CA_BUNDLE", ca_.c_str()}};
        return testfs::run_program(argv, dir_.path(), env);
    }

    std::vector<std::string> game_folder() const {
        std::vector<std::string> names;
        for (const auto &e : std::filesystem::directory_iterator(dir_.file("game"))) {
            names.push_back(e.path().filename().string());
        }
        return names;
    }

    testfs::TempDir dir_;
    std::string server_, home_, ca_, dest_, picture_;
};

const char kTemplate[] = "https://localhost/covers/{serial}.jpg";

TEST_F(CoverSource, EachAnswerGivesItsTextAndLeavesNoTemporaryFile) {
    // The player's curl configuration would send the request nowhere.
    testfs::ProgramResult r = in_network({"/usr/bin/curl", "-s", "-o", "/dev/null", "-w", "%{http_code}",
                                          "https://localhost/covers/SLUS-00001.jpg"});
    // curl prints 000 as the code when no HTTP answer came. This proves the trap works: without
    // it, the fetches below could read ~/.curlrc and still pass.
    EXPECT_EQ(r.out, "000") << "~/.curlrc is read by a plain curl: " << r.out << r.err;

    const struct {
        const char *serial;
        int result;
        const char *text;
    } cases[] = {
        {"SLUS-00001", 2, "Cover saved."},
        {"NONE-00001", 3, "No cover for this disc at the source."},
        {"TEXT-00001", 5, "The file that came back is not a picture."},
        {"BIGS-00001", 5, "The file that came back is not a picture."},
        {"BIGC-00001", 5, "The file that came back is not a picture."},
        {"REDR-00001", 4, "The cover could not be fetched (no network?)."},
    };
    for (const auto &c : cases) {
        // The cover saved by the first case would otherwise still be in the folder and spoil the
        // empty listing the next case expects.
        std::remove(dest_.c_str());
        r = in_network({DESKTOP_PROBE, "fetch", kTemplate, dest_, c.serial});
        ASSERT_EQ(r.exit_code, 0) << c.serial << ": " << r.out << r.err;
        // The serial is filled in after a save and empty otherwise, so NONE-00001 wants "result=3
        // serial= text=No cover for this disc at the source."
        const std::string want = "result=" + std::to_string(c.result) + " serial=" +
                                 (c.result == 2 ? c.serial : "") + " text=" + c.text + "\n";
        EXPECT_EQ(r.out, want) << c.serial << r.err;
        const std::vector<std::string> expected =
            c.result == 2 ? std::vector<std::string>{"launcher-cover.jpg"} : std::vector<std::string>{};
        EXPECT_EQ(game_folder(), expected) << c.serial;
    }
    const std::string log = testfs::read_file(server_ + "/requests.log");
    EXPECT_NE(log.find("https /covers/SLUS-00001.jpg\n"), std::string::npos) << log;
    EXPECT_NE(log.find("https /covers/REDR-00001.jpg\n"), std::string::npos) << log;
    // The space after http matters: a log line with "https /covers/" does not contain "http
    // /covers/".
    EXPECT_EQ(log.find("http /covers/"), std::string::npos) << "a redirect off https was followed: " << log;
    // An endless answer is cut off soon after the largest picture allowed.
    const size_t sent = log.find("sent BIGS-00001.jpg ");
    ASSERT_NE(sent, std::string::npos) << log;
    // The text searched for is 20 characters long, so the number starts at sent + 20. The bound is
    // 64 MiB, well over the 8 MiB a picture may have, which leaves room for data already on its
    // way when curl stops.
    EXPECT_LT(std::stoll(log.substr(sent + 20)), 64ll << 20) << log;
}

// The first serial is not at the source, so the fetch goes on to the second, which is normalised
// to SLUS-00001 before it goes into the URL.
TEST_F(CoverSource, TheSavedCoverIsTheAnswerItself) {
    const testfs::ProgramResult r = in_network({DESKTOP_PROBE, "fetch", kTemplate, dest_, "NONE-00001", "slus_000.01"});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "result=2 serial=SLUS-00001 text=Cover saved.\n") << r.err;
    EXPECT_EQ(testfs::read_file(dest_), picture_);
}

TEST_F(CoverSource, ClosingTheWindowStopsADownloadAtOnce) {
    const testfs::ProgramResult r = in_network({DESKTOP_PROBE, "stop", kTemplate, dest_, "SLOW-00001"});
    ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("part_before=1 running=1\n"), std::string::npos) << r.out;
    const size_t at = r.out.find("stopped_ms=");
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_LT(std::stol(r.out.substr(at + 11)), 3000) << "curl was left to run out its time: " << r.out;
    EXPECT_NE(r.out.find(" part_after=0 state=0\n"), std::string::npos) << r.out;
    EXPECT_EQ(game_folder(), std::vector<std::string>{});
}

}  // namespace
