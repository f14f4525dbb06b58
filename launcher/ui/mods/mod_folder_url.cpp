/*
 * Checks that a folder exists and turns its path into a percent-encoded file URL. The check makes
 * the path absolute before encoding, so the encoder can choose the URL's start from the leading
 * slashes alone; the encoder itself works only on the text and never looks at the disk.
 */
#include "ui/mods/mod_folder_url.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string launcher_directory_path_url(const std::string &path) {
    std::string text = fs::path(path).lexically_normal().generic_string();
    for (char &c : text) {
        if (c == '\\') c = '/';
    }
    std::string url = text.compare(0, 2, "//") == 0 ? "file:" : (text.compare(0, 1, "/") == 0 ? "file://" : "file:///");
    static const char kHex[] = "0123456789ABCDEF";
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, so that a byte above 127 gives indexes 0..15 into kHex instead of negative
        // ones.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/' || (c == ':' && i == 1);
        if (plain) {
            url += char(c);
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 15];
        }
    }
    return url;
}

bool launcher_directory_url(const char *folder, std::string *url, std::string *error) {
    url->clear();
    error->clear();
    if (!folder || !folder[0]) {
        *error = "No folder selected.";
        return false;
    }
    try {
        const fs::path absolute = fs::absolute(fs::path(folder));
        // With an error code, a missing folder is reported without a throw; building the path or
        // making it absolute can still throw, which the catch turns into text.
        std::error_code ec;
        const fs::file_status status = fs::status(absolute, ec);
        if (!ec && fs::is_directory(status)) {
            *url = launcher_directory_path_url(absolute.string());
            return true;
        }
        // A path that is not there is no failure of the query.
        const bool failed = ec && status.type() != fs::file_type::not_found;
        *error = failed ? ec.message() : "The selected folder does not exist.";
    } catch (const std::exception &e) {
        *error = std::string("Invalid folder path: ") + e.what();
    }
    return false;
}
