// cmdlens.exe's resources as Windows reads them: loaded as a data file,
// the version block gives the project's version, the icon group holds
// the four sizes, and the manifest declares per-monitor DPI awareness.
#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "vxtest.h"

namespace {

// Each test opens cmdlens.exe through its own Module, which frees the handle on scope exit, and
// copies raw resource bytes out by type and number. An empty string stands for a resource that
// could not be read, so the tests check for that before parsing. Module does not report a failed
// load itself, so a test has to assert m.h first. The bytes are then read by offset, searched as
// text or given to the version API, with CMDLENS_VERSION as the expected value.
std::wstring widen(const std::string& s) {
    std::wstring w(s.size(), L'\0');
    // UTF-16 never needs more units than UTF-8 has bytes, so s.size() units are enough. With an
    // explicit length no terminator is counted, and n is the exact size to keep.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], static_cast<int>(w.size()));
    w.resize(static_cast<size_t>(n));
    return w;
}

struct Module {
    HMODULE h = LoadLibraryExW(widen(vxtest::cmdlens_bin()).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ~Module() {
        if (h) FreeLibrary(h);
    }
    std::string bytes(LPCWSTR type, int id) const {
        HRSRC r = FindResourceW(h, MAKEINTRESOURCEW(id), type);
        if (!r) return std::string();
        HGLOBAL g = LoadResource(h, r);
        const char* p = static_cast<const char*>(LockResource(g));
        // The string copies the resource, whose pointer is good only while the module stays
        // loaded.
        return p ? std::string(p, SizeofResource(h, r)) : std::string();
    }
};

TEST(ExeResources, VersionBlock) {
    Module m;
    ASSERT_NE(m.h, nullptr) << GetLastError();
    std::string block = m.bytes(MAKEINTRESOURCEW(16) /* RT_VERSION */, 1);
    ASSERT_FALSE(block.empty());
    // VerQueryValue wants a writable copy.
    std::vector<char> copy(block.begin(), block.end());
    // Resize before the first query: the pointers VerQueryValueW returns lie inside this buffer.
    copy.resize(copy.size() * 2 + 64);
    auto value = [&](const wchar_t* key) {
        void* p = nullptr;
        UINT n = 0;
        if (!VerQueryValueW(copy.data(), key, &p, &n) || !p) return std::wstring(L"<none>");
        return std::wstring(static_cast<const wchar_t*>(p));
    };
    EXPECT_EQ(value(L"\\StringFileInfo\\040904B0\\ProductVersion"), widen(CMDLENS_VERSION));
    EXPECT_EQ(value(L"\\StringFileInfo\\040904B0\\FileVersion"), widen(CMDLENS_VERSION));
    EXPECT_EQ(value(L"\\StringFileInfo\\040904B0\\ProductName"), L"cmdlens");
    EXPECT_NE(value(L"\\StringFileInfo\\040904B0\\FileDescription").find(L"shell history"), std::wstring::npos);

    void* p = nullptr;
    UINT n = 0;
    ASSERT_TRUE(VerQueryValueW(copy.data(), L"\\", &p, &n));
    ASSERT_GE(n, sizeof(VS_FIXEDFILEINFO));
    const VS_FIXEDFILEINFO* fixed = static_cast<const VS_FIXEDFILEINFO*>(p);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    unsigned major = 0, minor = 0, patch = 0;
    ASSERT_EQ(std::sscanf(CMDLENS_VERSION, "%u.%u.%u", &major, &minor, &patch), 3);
    // Two 16-bit parts share each DWORD: 1.2.3 gives 0x00010002 here and 0x00030000 below, so the
    // fourth part has to be 0.
    EXPECT_EQ(fixed->dwFileVersionMS, (major << 16) | minor);
    EXPECT_EQ(fixed->dwFileVersionLS, patch << 16);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST(ExeResources, IconGroupHasEverySize) {
    Module m;
    ASSERT_NE(m.h, nullptr);
    std::string group = m.bytes(MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */, 1);
    // GRPICONDIR: reserved, type 1, count; then 14-byte entries.
    ASSERT_GE(group.size(), 6u);
    const unsigned char* g = reinterpret_cast<const unsigned char*>(group.data());
    EXPECT_EQ(g[2] | g[3] << 8, 1);
    int count = g[4] | g[5] << 8;
    // This exact size keeps the loop inside the buffer: four entries make 6 + 56 = 62 bytes.
    ASSERT_EQ(group.size(), 6u + 14u * count);
    std::vector<int> sizes;
    for (int i = 0; i < count; ++i) {
        const unsigned char* e = g + 6 + 14 * i;
        // The width is a single byte, so 256 is stored as 0.
        sizes.push_back(e[0] ? e[0] : 256);
        int id = e[12] | e[13] << 8;
        EXPECT_FALSE(m.bytes(MAKEINTRESOURCEW(3) /* RT_ICON */, id).empty()) << "icon image " << id;
    }
    for (int want : {16, 32, 48, 256}) EXPECT_NE(std::find(sizes.begin(), sizes.end(), want), sizes.end()) << want;
    // The window class takes the same icon from the running program.
    HICON icon = LoadIconW(m.h, MAKEINTRESOURCEW(1));
    EXPECT_NE(icon, nullptr);
}

TEST(ExeResources, ManifestDeclaresPerMonitorDpi) {
    Module m;
    ASSERT_NE(m.h, nullptr);
    std::string manifest = m.bytes(MAKEINTRESOURCEW(24) /* RT_MANIFEST */, 1);
    ASSERT_FALSE(manifest.empty());
    EXPECT_NE(manifest.find("<dpiAwareness"), std::string::npos);
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
    EXPECT_NE(manifest.find(">true/pm<"), std::string::npos);
    // The manifest needs four parts, so 1.2.3 is looked for as 1.2.3.0.
    EXPECT_NE(manifest.find("version=\"" CMDLENS_VERSION ".0\""), std::string::npos);
}

}  // namespace
