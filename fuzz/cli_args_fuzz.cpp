// The launcher's command-line switches. Input: arguments separated by NUL
// bytes; an argument that is one byte 1..4 stands for "--launcher",
// "--no-launcher", "--skip-launcher" and "--", and 5 for a missing entry.
// - With a missing entry nothing changes and the result is 0.
// - Otherwise the kept entries are the others in order, the switches before
//   the first "--" are removed and everything from it on is kept; the result
//   is the last switch's (1 launcher, 2 skip) or 0; the vector ends in null.
// - Parsing the kept entries again keeps them all and finds no switch.
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/api/palvo_launcher_api.h"
#include "fuzz_files.h"

using fuzz_files::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const char *const kTokens[] = {"--launcher", "--no-launcher", "--skip-launcher", "--"};
    std::vector<std::string> texts;
    std::vector<bool> missing;
    const std::string input(reinterpret_cast<const char *>(data), size);
    size_t start = 0;
    while (start <= input.size() && texts.size() < 64) {
        size_t nul = input.find('\0', start);
        if (nul == std::string::npos) nul = input.size();
        std::string arg = input.substr(start, nul - start);
        const bool token = arg.size() == 1 && arg[0] >= 1 && arg[0] <= 5;
        missing.push_back(token && arg[0] == 5);
        texts.push_back(token && arg[0] < 5 ? kTokens[arg[0] - 1] : arg);
        start = nul + 1;
    }
    std::vector<char *> argv = {const_cast<char *>("launcher")};
    for (size_t i = 0; i < texts.size(); ++i) argv.push_back(missing[i] ? nullptr : &texts[i][0]);
    const std::vector<char *> original = argv;
    argv.push_back(nullptr);
    int argc = int(original.size());

    const bool any_missing = std::find(missing.begin(), missing.end(), true) != missing.end();
    const int result = palvo_launcher_parse_cli_args(&argc, argv.data());
    if (any_missing) {
        check(result == 0 && argc == int(original.size()), "a vector with a missing entry is left alone");
        check(std::equal(original.begin(), original.end(), argv.begin()), "its entries stay in place");
        return 0;
    }

    std::vector<char *> kept = {original[0]};
    int want = 0;
    bool examine = true;
    for (size_t i = 1; i < original.size(); ++i) {
        const char *a = original[i];
        if (examine && strcmp(a, "--") == 0) examine = false;
        if (examine && strcmp(a, "--launcher") == 0) want = 1;
        else if (examine && (strcmp(a, "--no-launcher") == 0 || strcmp(a, "--skip-launcher") == 0)) want = 2;
        else kept.push_back(original[i]);
    }
    check(result == want, "the result is the last switch before \"--\"");
    check(argc == int(kept.size()), "the count is the number kept");
    check(std::equal(kept.begin(), kept.end(), argv.begin()), "the kept entries are the same pointers in order");
    check(argv[argc] == nullptr, "a null entry follows them");

    check(palvo_launcher_parse_cli_args(&argc, argv.data()) == 0, "no switch is left before \"--\"");
    check(argc == int(kept.size()) && std::equal(kept.begin(), kept.end(), argv.begin()), "parsing again keeps all");
    return 0;
}
