// What Windows reads from the shipped binaries' resources: every one's
// version strings (company and copyright among them), and the manifest of
// daykit.exe. This test program carries the same manifest, made from the same
// template, and checks that the loader applied it: UTF-8 as the process's
// code page and per-monitor DPI awareness.
//
// Arguments: daykit.exe, then the DLLs (daykit32.dll, daykit16.dll,
// daykit-business.dll).
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_binaries;

std::string VersionString(const std::string& file, const char* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  if (size == 0) return "(no version resource)";
  std::vector<char> data(size);
  if (!GetFileVersionInfoA(file.c_str(), 0, size, data.data())) return "(unreadable)";
  void* value = nullptr;
  UINT length = 0;
  const std::string path = std::string("\\StringFileInfo\\040904B0\\") + name;
  if (!VerQueryValueA(data.data(), path.c_str(), &value, &length) || length == 0) return "";
  return std::string(static_cast<const char*>(value));
}

std::string Manifest(const std::string& file) {
  HMODULE module = LoadLibraryExA(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (module == nullptr) return "(cannot open)";
  std::string text;
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
  if (found != nullptr) {
    HGLOBAL loaded = LoadResource(module, found);
    text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
  }
  FreeLibrary(module);
  return text;
}

std::string FileName(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

// The file name without its extension: what InternalName holds.
std::string BaseName(const std::string& path) {
  const std::string name = FileName(path);
  return name.substr(0, name.find_last_of('.'));
}

TEST(ProgramResources, EveryBinaryNamesItsVersionCompanyAndCopyright) {
  ASSERT_EQ(g_binaries.size(), 4u);
  for (const std::string& binary : g_binaries) {
    SCOPED_TRACE(binary);
    const std::string company = VersionString(binary, "CompanyName");
    const std::string copyright = VersionString(binary, "LegalCopyright");
    EXPECT_EQ(company, "The DayKit developers");
    EXPECT_EQ(copyright.rfind("Copyright (c) 20", 0), 0u) << copyright;
    EXPECT_EQ(copyright.substr(copyright.size() - company.size() - 1), " " + company);
    EXPECT_EQ(VersionString(binary, "FileVersion"), DAYKIT_VERSION);
    EXPECT_EQ(VersionString(binary, "OriginalFilename"), FileName(binary));
    EXPECT_EQ(VersionString(binary, "InternalName"), BaseName(binary));
    EXPECT_NE(VersionString(binary, "FileDescription"), "");
  }
}

TEST(ProgramResources, OnlyTheProgramCarriesAManifestWithDpiAndCodePage) {
  const std::string manifest = Manifest(g_binaries[0]);
  for (const char* setting :
       {"<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<",
        "<dpiAwareness "
        "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2",
        "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8<"}) {
    EXPECT_NE(manifest.find(setting), std::string::npos) << setting << " in\n" << manifest;
  }
  // A DLL's manifest would be resource 2; resource 1 is a program's alone.
  for (std::size_t k = 1; k < g_binaries.size(); ++k) EXPECT_EQ(Manifest(g_binaries[k]), "");
}

TEST(ProgramResources, TheLoaderAppliesTheManifest) {
  EXPECT_EQ(GetACP(), 65001u);
  // Per-monitor awareness (2), asked through the calls Windows 10 added.
  using Context = HANDLE(WINAPI*)();
  using Awareness = int(WINAPI*)(HANDLE);
  HMODULE user32 = LoadLibraryA("user32.dll");
  auto context = reinterpret_cast<Context>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
  auto awareness = reinterpret_cast<Awareness>(
      reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
  ASSERT_NE(context, nullptr);
  ASSERT_NE(awareness, nullptr);
  EXPECT_EQ(awareness(context()), 2);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  g_binaries.assign(argv + 1, argv + argc);
  return RUN_ALL_TESTS();
}
