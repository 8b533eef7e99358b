#include "vx_uri.h"

namespace {

#ifdef _WIN32
constexpr bool kWindowsPaths = true;
#else
constexpr bool kWindowsPaths = false;
#endif

int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool percent_decode(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '%') {
            out += in[i];
            continue;
        }
        if (i + 2 >= in.size()) return false;
        const int h = hex(in[i + 1]), l = hex(in[i + 2]);
        if (h < 0 || l < 0) return false;
        const char c = static_cast<char>(h * 16 + l);
        if (c == '\0') return false;
        out += c;
        i += 2;
    }
    return true;
}

bool starts_with_nocase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char a = s[i];
        if (a >= 'A' && a <= 'Z') a = static_cast<char>(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

bool drive_letter(const std::string& p, size_t at) {
    return p.size() >= at + 2 && ((p[at] >= 'A' && p[at] <= 'Z') || (p[at] >= 'a' && p[at] <= 'z')) &&
           (p[at + 1] == ':' || p[at + 1] == '|');
}

}  // namespace

bool vx_file_uri_path(const std::string& uri_in, bool windows, std::string& path) {
    std::string uri = uri_in;
    while (!uri.empty() && (uri.back() == '\r' || uri.back() == '\n' || uri.back() == ' ')) uri.pop_back();
    if (!starts_with_nocase(uri, "file:")) return false;
    std::string rest = uri.substr(5);
    // A query or fragment is not part of the path.
    const size_t cut = rest.find_first_of("?#");
    if (cut != std::string::npos) rest.resize(cut);
    std::string host;
    if (rest.compare(0, 2, "//") == 0) {
        const size_t slash = rest.find('/', 2);
        host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        rest = slash == std::string::npos ? std::string() : rest.substr(slash);
        if (starts_with_nocase(host, "localhost") && host.size() == 9) host.clear();
    }
    if (rest.empty() || rest[0] != '/') return false;
    std::string decoded;
    if (!percent_decode(rest, decoded)) return false;
    if (!windows) {
        if (!host.empty()) return false;
        path = decoded;
        return true;
    }
    std::string p;
    if (!host.empty()) {
        p = "//" + host + decoded;
    } else if (drive_letter(decoded, 1)) {
        p = decoded.substr(1);
        p[1] = ':';
    } else {
        p = decoded;
    }
    for (char& c : p)
        if (c == '/') c = '\\';
    path = p;
    return true;
}

bool vx_file_uri_path(const std::string& uri, std::string& path) {
    return vx_file_uri_path(uri, kWindowsPaths, path);
}

std::vector<std::string> vx_uri_list_paths(const std::string& list, bool windows) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < list.size()) {
        size_t nl = list.find('\n', pos);
        if (nl == std::string::npos) nl = list.size();
        std::string line = list.substr(pos, nl - pos);
        pos = nl + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string path;
        if (vx_file_uri_path(line, windows, path)) out.push_back(path);
    }
    return out;
}

std::vector<std::string> vx_uri_list_paths(const std::string& list) { return vx_uri_list_paths(list, kWindowsPaths); }

std::string vx_path_file_uri(const std::string& path, bool windows) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string p = path;
    if (windows)
        for (char& c : p)
            if (c == '\\') c = '/';
    std::string out = "file://";
    if (windows && p.compare(0, 2, "//") == 0) {
        p = p.substr(2);  // a UNC path's server is the URI's host
    } else if (windows && drive_letter(p, 0)) {
        out += '/';
    }
    for (size_t i = 0; i < p.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '/' || (windows && c == ':' && i == 1);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
