// Another program on the clipboard, for xwin32_selection_test_win. Text is
// passed as hex of its UTF-8 so that no code page touches it:
//   write HEX    puts the text on the clipboard as CF_UNICODETEXT
//   read FILE    writes the clipboard's CF_UNICODETEXT to FILE as hex of
//                UTF-8, or "none" when there is none
// Exit code 0, or 2 when the clipboard could not be opened.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <windows.h>

namespace {

bool open_clipboard() {
    for (int i = 0; i < 200; ++i) {
        if (OpenClipboard(nullptr)) return true;
        Sleep(10);
    }
    return false;
}

std::wstring from_hex(const char* hex) {
    std::string bytes;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
        char pair[3] = {hex[i], hex[i + 1], 0};
        bytes += static_cast<char>(std::strtoul(pair, nullptr, 16));
    }
    std::wstring out(bytes.size() + 1, L'\0');
    int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), &out[0],
                                static_cast<int>(out.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::string to_hex(const wchar_t* text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(n > 0 ? static_cast<size_t>(n) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], n, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);
    std::string hex;
    char buf[3];
    for (unsigned char c : bytes) {
        std::snprintf(buf, sizeof buf, "%02x", c);
        hex += buf;
    }
    return hex;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 100;
    if (!open_clipboard()) return 2;
    int code = 0;
    if (std::strcmp(argv[1], "write") == 0) {
        std::wstring text = from_hex(argv[2]);
        HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        auto* p = static_cast<wchar_t*>(GlobalLock(mem));
        std::memcpy(p, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(mem);
        EmptyClipboard();
        if (!SetClipboardData(CF_UNICODETEXT, mem)) code = 3;
    } else if (std::strcmp(argv[1], "read") == 0) {
        HANDLE data = GetClipboardData(CF_UNICODETEXT);
        const auto* p = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
        std::string out = p ? to_hex(p) : "none";
        if (p) GlobalUnlock(data);
        FILE* f = std::fopen(argv[2], "wb");
        if (f) {
            std::fputs(out.c_str(), f);
            std::fclose(f);
        } else {
            code = 4;
        }
    } else {
        code = 100;
    }
    CloseClipboard();
    return code;
}
