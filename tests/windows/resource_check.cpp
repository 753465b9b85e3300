// Reads the three programs as Windows does: the subsystem each starts in, the icon Explorer shows
// for the dialog and for the planner (each its own), the version information of the Properties
// dialog and the two windowed programs' manifests (themed common controls, per-monitor DPI
// awareness).
//
//   resource_check orvenly.exe orvenly-cli.exe orvenly-planner.exe
//
// Exit 0 when everything is as the build promises; each difference is printed.

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Raised only by Check and read once, at the end of main, for the closing line and the exit code.
int failures = 0;

// Reports and goes on, so one run lists all the differences; a caller that can't continue after a
// failure must return by itself.
void Check(bool ok, const char* what, const std::wstring& program)
{
    if (!ok) {
        std::printf("FAIL %ls: %s\n", program.c_str(), what);
        ++failures;
    }
}

std::wstring Wide(const char* text)
{
    // Widens char by char without any code page, so the text must be ASCII.
    return std::wstring(text, text + std::strlen(text));
}

WORD Subsystem(const std::wstring& program)
{
    // Mapped as data, none of the program's code runs. The 0 returned on failure matches neither
    // the GUI nor the console value, so main's check then fails.
    const HMODULE image =
        LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE_EXCLUSIVE);
    if (!image)
        return 0;
    // A data file is mapped with its low bits set; the headers start at the aligned address.
    const auto* base = reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR{3});
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The structure has the bitness of this tool, but Subsystem lies at the same offset in 32-bit
    // and 64-bit headers.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    // Copied out before FreeLibrary, which unmaps the headers that nt points into.
    const WORD subsystem = nt->OptionalHeader.Subsystem;
    FreeLibrary(image);
    return subsystem;
}

std::wstring VersionString(const std::vector<BYTE>& info, const wchar_t* name)
{
    // Looks only in the block for language 0409 and code page 04B0 (Unicode); a string kept under
    // another language comes back empty.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0)
        return std::wstring();
    // The length counts the closing null: "Orvenly" gives 8, of which 7 are kept. The test for 0
    // above keeps the subtraction from wrapping round.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
}

void CheckVersion(const std::wstring& program, const wchar_t* fileName)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    Check(size > 0, "has version information", program);
    // Without a block to query, the five checks below would only repeat this failure.
    if (size == 0)
        return;
    std::vector<BYTE> info(size);
    GetFileVersionInfoW(program.c_str(), 0, size, info.data());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // fixed is read only once the query has succeeded. MAKELONG takes the low word first: major 2,
    // minor 1 and patch 3 give 0x00020001 and 0x00030000.
    Check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed->dwFileVersionMS == MAKELONG(ORVENLY_VERSION_MINOR, ORVENLY_VERSION_MAJOR) &&
              fixed->dwFileVersionLS == MAKELONG(0, ORVENLY_VERSION_PATCH),
          "file version " ORVENLY_VERSION, program);
    Check(VersionString(info, L"ProductName") == L"Orvenly", "product name Orvenly", program);
    Check(VersionString(info, L"ProductVersion") == Wide(ORVENLY_VERSION),
          "product version " ORVENLY_VERSION, program);
    Check(VersionString(info, L"OriginalFilename") == fileName, "original file name", program);
    Check(!VersionString(info, L"FileDescription").empty(), "a description", program);
}

// The icon groups of the program, in the order Explorer looks at them.
std::vector<std::wstring> IconGroups(HMODULE image)
{
    std::vector<std::wstring> names;
    // A lambda used as a callback can't capture, so the vector travels through the LONG_PTR
    // argument. If there are no icon groups, the list stays empty.
    EnumResourceNamesW(
        image, RT_GROUP_ICON,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR list) -> BOOL {
            auto* names = reinterpret_cast<std::vector<std::wstring>*>(list);
            // A numbered resource carries its number in the pointer itself, which must not be read
            // as text; number 1 becomes "#1". Real names are copied, as the pointer is good only
            // during the callback.
            names->push_back(IS_INTRESOURCE(name) ? L"#" + std::to_wstring(
                                                               reinterpret_cast<ULONG_PTR>(name))
                                                  : std::wstring(name));
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    return names;
}

#pragma pack(push, 2)
// Matches the bytes of the resource: packed to 2, an entry takes 14 bytes and the first begins at
// offset 6. Default alignment would make that 16 and 8 and misread the entries.
struct IconDirectoryEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitsPerPixel;
    DWORD bytes;
    // Number of the separate RT_ICON resource that holds the pixels.
    WORD id;
};
struct IconDirectory {
    WORD reserved;
    WORD type;
    WORD count;
    // Declared with one element, but `count` of them follow in the resource.
    IconDirectoryEntry entries[1];
};
#pragma pack(pop)

// The pixels of the icon group's image of `size`, to tell two programs' icons apart.
std::string IconImage(HMODULE image, const wchar_t* group, int size)
{
    HRSRC found = FindResourceW(image, group, RT_GROUP_ICON);
    if (!found)
        return std::string();
    const auto* directory = static_cast<const IconDirectory*>(LockResource(LoadResource(image, found)));
    for (WORD i = 0; i < directory->count; ++i) {
        const IconDirectoryEntry& entry = directory->entries[i];
        // The width is one byte, so 256 is stored as 0.
        if ((entry.width == 0 ? 256 : entry.width) != size)
            continue;
        HRSRC icon = FindResourceW(image, MAKEINTRESOURCEW(entry.id), RT_ICON);
        if (!icon)
            return std::string();
        const char* bytes = static_cast<const char*>(LockResource(LoadResource(image, icon)));
        // Built with an explicit size because the image contains zero bytes; the copy outlives the
        // module.
        return std::string(bytes, SizeofResource(image, icon));
    }
    return std::string();
}

// A windowed program's icon, which comes first, and its manifest; returns its 48-pixel image.
std::string CheckWindowResources(const std::wstring& program, const wchar_t* iconGroup)
{
    const HMODULE image = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Check(image != nullptr, "loads as a data file", program);
    if (!image)
        return std::string();

    const std::vector<std::wstring> groups = IconGroups(image);
    // The test for an empty list must come first, since front() needs an element.
    Check(!groups.empty() && groups.front() == iconGroup, "the application icon comes first",
          program);
    if (HRSRC found = FindResourceW(image, iconGroup, RT_GROUP_ICON)) {
        const auto* directory =
            static_cast<const IconDirectory*>(LockResource(LoadResource(image, found)));
        std::vector<int> sizes;
        for (WORD i = 0; i < directory->count; ++i) {
            const IconDirectoryEntry& entry = directory->entries[i];
            sizes.push_back(entry.width == 0 ? 256 : entry.width);
            Check(entry.bitsPerPixel == 32, "32-bit icon images", program);
        }
        // Compares order and number too, so a missing, extra or swapped size fails.
        Check(sizes == std::vector<int>{16, 24, 32, 48, 64, 128, 256},
              "icon sizes 16, 24, 32, 48, 64, 128 and 256", program);
    } else {
        Check(false, "an application icon of its own name", program);
    }
    const std::string icon48 = IconImage(image, iconGroup, 48);

    std::string manifest;
    // Resource 1 is the manifest Windows applies to an executable. Its text has no closing null,
    // hence the explicit size; if it is absent, the empty string fails both checks below.
    if (HRSRC found = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
        const char* text = static_cast<const char*>(LockResource(LoadResource(image, found)));
        manifest.assign(text, SizeofResource(image, found));
    }
    // A plain text search, not XML parsing: the version must be written with double quotes exactly
    // like this.
    Check(manifest.find("Microsoft.Windows.Common-Controls") != std::string::npos &&
              manifest.find("version=\"6.0.0.0\"") != std::string::npos,
          "a manifest asking for the themed common controls", program);
    Check(manifest.find("PerMonitorV2") != std::string::npos,
          "a manifest declaring per-monitor DPI awareness", program);
    FreeLibrary(image);
    return icon48;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: resource_check orvenly.exe orvenly-cli.exe orvenly-planner.exe\n");
        return 2;
    }
    const std::wstring dialog = Wide(argv[1]);
    const std::wstring cli = Wide(argv[2]);
    const std::wstring planner = Wide(argv[3]);

    Check(Subsystem(dialog) == IMAGE_SUBSYSTEM_WINDOWS_GUI, "a GUI program", dialog);
    Check(Subsystem(cli) == IMAGE_SUBSYSTEM_WINDOWS_CUI, "a console program", cli);
    Check(Subsystem(planner) == IMAGE_SUBSYSTEM_WINDOWS_GUI, "a GUI program", planner);
    CheckVersion(dialog, L"orvenly.exe");
    CheckVersion(cli, L"orvenly-cli.exe");
    CheckVersion(planner, L"orvenly-planner.exe");
    const std::string dialogIcon = CheckWindowResources(dialog, L"ORVENLY");
    const std::string plannerIcon = CheckWindowResources(planner, L"ORVENLY_PLANNER");
    // The test for empty matters: a planner without a 48-pixel image would otherwise count as
    // different from the dialog.
    Check(!plannerIcon.empty() && plannerIcon != dialogIcon, "an icon of its own, not the dialog's",
          planner);

    std::printf("%s\n", failures ? "resources differ" : "resources as expected");
    // A wrong number of arguments has already returned 2, so 1 means that a check failed.
    return failures ? 1 : 0;
}
