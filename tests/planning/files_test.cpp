// The files a user keeps: the catalogue of their own disks and saved scenarios. A bad file is
// named with the file, the entry and the field, and changes nothing; writing is all or nothing.

#include "planning/catalogue.h"
#include "planning/files.h"
#include "planning/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace orvenly::planning {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() /
                 ("orvenly-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string Write(const std::string& name, const std::string& text)
    {
        const fs::path path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::string Read(const std::string& path)
    {
        return ReadWholeFile(path).contents.value_or("(cannot be read)");
    }

    fs::path folder;
};

constexpr const char* kOwnDisk =
    R"({"name": "18TB SATA", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8, "right_sized_gb": 16704.0, "price": 310})";

TEST_F(FilesTest, BadCataloguesAreNamedByFileEntryAndField)
{
    const struct {
        std::string text;
        const char* message;  // after "FILE: "
    } rows[] = {
        {R"({"disks": {}})", "disks: must be a list of disks"},
        {R"([])", "must be a JSON object with the key \"disks\""},
        {R"({"disk": []})", "disk: unknown key (the file holds only \"disks\")"},
        {R"({})", "disks: missing"},
        {R"({"disks": [7]})", "disks[0]: must be an object with name, class and capacities"},
        {R"({"disks": [{"class": "SATA"}]})", "disks[0]: name: missing"},
        {R"({"disks": [{"name": 18}]})", "disks[0]: name: must be text"},
        {R"({"disks": [{"name": "  "}]})", "disks[0] (\"  \"): name: must not be empty"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 1, "base2_gb": 1}]})",
         "disks[0] (\"X\"): right_sized_gb: missing"},
        {R"({"disks": [{"name": "X", "class": "SATA"}]})", "disks[0] (\"X\"): raw_gb: missing"},
        {R"({"disks": [{"name": "X", "raw_gb": 1, "base2_gb": 1, "right_sized_gb": 1}]})",
         "disks[0] (\"X\"): class: missing"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": "18000", "base2_gb": 1, "right_sized_gb": 1}]})",
         "disks[0] (\"X\"): raw_gb: must be a number of GB"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 0, "base2_gb": 1, "right_sized_gb": 1}]})",
         "disks[0] (\"X\"): raw_gb: must be a number of GB above zero that single precision holds"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 1, "base2_gb": 1e39, "right_sized_gb": 1}]})",
         "disks[0] (\"X\"): base2_gb: must be a number of GB above zero that single precision holds"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 1, "base2_gb": 1, "right_sized_gb": 1e-50}]})",
         "disks[0] (\"X\"): right_sized_gb: must be a number of GB above zero that single precision holds"},
        {R"({"disks": [{"name": "X", "class": "NVMe"}]})",
         "disks[0] (\"X\"): class: unknown class \"NVMe\" (SSD, SAS, FC or SATA)"},
        {R"({"disks": [{"name": "X", "rpm": 7200}]})",
         "disks[0] (\"X\"): rpm: unknown key (an entry has name, class, raw_gb, base2_gb, right_sized_gb, price, afr_percent, ber and rebuild_mb_s)"},
        {R"({"disks": [{"name": "600GB SAS", "price": -1}]})",
         "disks[0] (\"600GB SAS\"): price: must be a number, zero or more"},
        {R"({"disks": [{"name": "600gb sas"}]})",
         "disks[0] (\"600gb sas\"): price: missing (an entry for the built-in model \"600GB SAS\" gives its price)"},
        {R"({"disks": [{"name": "2TB SATA", "class": "SATA", "raw_gb": 1, "base2_gb": 1, "right_sized_gb": 1}]})",
         "disks[0] (\"2TB SATA\"): class: \"2TB SATA\" is a built-in model: only its price can be given"},
        {R"({"disks": [)" + std::string(kOwnDisk) + R"(, {"name": "18tb  SATA", "price": 1}]})",
         "disks[1] (\"18tb  SATA\"): name: the same name as disks[0] (\"18TB SATA\") (names are "
         "compared ignoring case and blanks)"},
        // A key given twice is not taken at its last value, wherever it is.
        {R"({"disks": [], "disks": []})", "disks: given twice"},
        {R"({"disks": [)" + std::string(kOwnDisk) + R"(, {"name": "X", "price": 14, "price": 96}]})",
         "disks[1]: price: given twice"},
        // Above its raw capacity, a disk would hold more than it has.
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8, "right_sized_gb": 50000}]})",
         "disks[0] (\"X\"): right_sized_gb: must not be above raw_gb (18000)"},
        {R"({"disks": [{"name": "X", "class": "SATA", "raw_gb": 18000, "base2_gb": 18000.5, "right_sized_gb": 16704}]})",
         "disks[0] (\"X\"): base2_gb: must not be above raw_gb (18000)"},
        // A cost of 2,147,483,647 disks at this price would be infinite.
        {R"({"disks": [{"name": "600GB SAS", "price": 1e308}]})",
         "disks[0] (\"600GB SAS\"): price: must be at most 8.371e+298, so that the cost of as many disks "
         "as a plan can hold stays a number"},
        // Control characters from the file are shown escaped, never sent to the terminal.
        {"{\"disks\": [{\"name\": \"evil\\n\\u001b[31mred\\u0085\", \"class\": \"HDD\"}]}",
         "disks[0] (\"evil\\n\\x1b[31mred\\u0085\"): class: unknown class \"HDD\" (SSD, SAS, FC or SATA)"},
        {"{\"disks\": [{\"name\": \"X\", \"b\\u0007\": 1}]}",
         "disks[0] (\"X\"): b\\x07: unknown key (an entry has name, class, raw_gb, base2_gb, right_sized_gb, price, afr_percent, ber and rebuild_mb_s)"},
    };
    for (const auto& row : rows) {
        const std::string path = Write("bad.json", row.text);
        DiskCatalogue catalogue;
        const std::optional<FileError> error = LoadCatalogueFile(path, catalogue);
        ASSERT_TRUE(error) << row.text;
        EXPECT_EQ(error->Text(), path + ": " + row.message);
        // Nothing of a bad file is taken, not even its good entries.
        EXPECT_EQ(catalogue.Disks().size(), kDiskCatalogue.size());
        EXPECT_EQ(Read(path), row.text) << "a catalogue is only read";
    }

    DiskCatalogue catalogue;
    const std::optional<FileError> notJson = LoadCatalogueFile(Write("x.json", "{\"disks\": [\n oops"), catalogue);
    ASSERT_TRUE(notJson);
    EXPECT_EQ(notJson->Text().rfind(notJson->file + ": not JSON: ", 0), 0u) << notJson->Text();
    EXPECT_NE(notJson->Text().find("line 2"), std::string::npos) << notJson->Text();

    // A number beyond every double is no JSON a reader can take either.
    const std::optional<FileError> overflow =
        LoadCatalogueFile(Write("big.json", R"({"disks": [{"name": "X", "raw_gb": 1e400}]})"), catalogue);
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->Text().rfind(overflow->file + ": not JSON: number overflow", 0), 0u) << overflow->Text();
    EXPECT_FALSE(ParseScenario("s.json", R"({"total": 1e400})").scenario);

    // The dearest price a plan's cost can carry is still a price.
    ASSERT_FALSE(LoadCatalogueFile(Write("dear.json", R"({"disks": [{"name": "600GB SAS", "price": 8.3e298}]})"),
                                   catalogue));
    EXPECT_EQ(catalogue.Find("600GB SAS")->price, 8.3e298);

    const std::optional<FileError> missing = LoadCatalogueFile((folder / "none.json").string(), catalogue);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->Text().find("cannot be read"), std::string::npos);
}

// GCC 12 under the sanitizers takes copying a variant that holds no double for a read of an
// uninitialised double, in the table below.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// The check of one entry on its own is the file reader's: the same field and the same words
// for the same values, the first fault in the order the reader meets the keys.
TEST(CheckEntry, FaultsAreTheFileReadersForTheSameValues)
{
    using Value = EntryFields::Value;
    const auto fields = [](std::optional<Value> diskClass, std::optional<Value> raw,
                           std::optional<Value> base2, std::optional<Value> rightSized,
                           std::optional<Value> price, std::string name = "X") {
        EntryFields entry;
        entry.name = std::move(name);
        entry.diskClass = std::move(diskClass);
        entry.rawGb = std::move(raw);
        entry.base2Gb = std::move(base2);
        entry.rightSizedGb = std::move(rightSized);
        entry.price = std::move(price);
        return entry;
    };
    const std::string sata = "SATA";
    const struct {
        EntryFields entry;
        const char* file;  // the same entry as a file writes it
    } cases[] = {
        {fields(sata, 18000.0, 16763.8, 16704.0, 310.0),
         R"({"name": "X", "class": "SATA", "raw_gb": 18000, "base2_gb": 16763.8, "right_sized_gb": 16704.0, "price": 310})"},
        {fields(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1.0, " "),
         R"({"name": " ", "price": 1})"},
        {fields(std::string("NVMe"), 1.0, 1.0, 1.0, std::nullopt), R"({"name": "X", "class": "NVMe", "raw_gb": 1, "base2_gb": 1, "right_sized_gb": 1})"},
        {fields(Value(2.0), std::nullopt, std::nullopt, std::nullopt, std::nullopt), R"({"name": "X", "class": 2})"},
        {fields(sata, std::string("18k"), std::nullopt, std::nullopt, std::nullopt), R"({"name": "X", "class": "SATA", "raw_gb": "18k"})"},
        {fields(sata, 1.0, 1e39, 1.0, std::nullopt), R"({"name": "X", "class": "SATA", "raw_gb": 1, "base2_gb": 1e39, "right_sized_gb": 1})"},
        {fields(sata, 1.0, 1.0, std::nullopt, std::nullopt), R"({"name": "X", "class": "SATA", "raw_gb": 1, "base2_gb": 1})"},
        {fields(sata, 0.0, 1.0, Value(), std::nullopt), R"({"name": "X", "class": "SATA", "raw_gb": 0, "base2_gb": 1, "right_sized_gb": null})"},
        // Two faults: the reader meets base2_gb before class and price before raw_gb.
        {fields(std::string("NVMe"), 1.0, -1.0, 1.0, std::nullopt), R"({"name": "X", "class": "NVMe", "raw_gb": 1, "base2_gb": -1, "right_sized_gb": 1})"},
        {fields(sata, std::string("a lot"), 1.0, 1.0, -2.0), R"({"name": "X", "class": "SATA", "raw_gb": "a lot", "base2_gb": 1, "right_sized_gb": 1, "price": -2})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const CatalogueFileContents read =
            ParseCatalogueFile("f.json", std::string(R"({"disks": [)") + c.file + "]}");
        const EntryCheck check = CheckEntry(c.entry);
        ASSERT_EQ(check.fault.has_value(), read.error.has_value());
        if (read.error) {
            EXPECT_EQ(check.fault->field, read.error->field);
            EXPECT_EQ(check.fault->problem, read.error->problem);
            EXPECT_EQ(EntryLabel(0, c.entry.name), read.error->entry);
            continue;
        }
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_EQ(check.entry.name, read.entries[0].name);
        EXPECT_EQ(check.entry.diskClass, read.entries[0].diskClass);
        ASSERT_EQ(check.entry.capacities.has_value(), read.entries[0].capacities.has_value());
        EXPECT_EQ(check.entry.capacities->base2Gb, read.entries[0].capacities->base2Gb);
        EXPECT_EQ(check.entry.price, read.entries[0].price);
    }
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(EntryNumber, ReadsWhatAFileWouldHoldAsANumber)
{
    const struct {
        const char* text;
        std::optional<double> expected;
    } cases[] = {
        {"18000", 18000.0}, {" 16763.8\t", 16763.8}, {"-1", -1.0}, {"1e3", 1000.0}, {"2.5E-1", 0.25},
        {"0", 0.0}, {"0.5", 0.5}, {"", std::nullopt}, {"18k", std::nullopt}, {"01", std::nullopt},
        {"1.", std::nullopt}, {".5", std::nullopt}, {"+1", std::nullopt}, {"1e", std::nullopt},
        {"1,5", std::nullopt}, {"1 000", std::nullopt}, {"0x10", std::nullopt},
        {"1e400", std::numeric_limits<double>::infinity()}, {"-1e400", -std::numeric_limits<double>::infinity()},
        {"1e-400", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EntryNumber(c.text), c.expected) << c.text;
}

// A fault only the whole list shows names the entry it is in.
TEST(DiskCatalogueAdd, NamesTheEntryAtFault)
{
    DiskCatalogue catalogue;
    const std::vector<CatalogueFileEntry> entries = {
        {"A", kDiskClassSas, DiskCapacities{1, 1, 1}, std::nullopt},
        {"B", kDiskClassSas, DiskCapacities{1, 1, 1}, std::nullopt},
        {"b", kDiskClassSas, DiskCapacities{1, 1, 1}, std::nullopt},
    };
    std::size_t failed = 99;
    const std::optional<FileError> error = catalogue.Add("f.json", entries, &failed);
    ASSERT_TRUE(error);
    EXPECT_EQ(failed, 2u);
    EXPECT_EQ(error->entry, EntryLabel(2, "b"));
    EXPECT_EQ(catalogue.Disks().size(), DiskCatalogue().Disks().size());
}

TEST_F(FilesTest, OwnDisksComeAfterTheBuiltInOnesAndPricesJoinThem)
{
    const std::string path = Write("mine.json", std::string(R"({"disks": [)") + kOwnDisk +
                                                    R"(, {"name": "600gb SAS", "price": 120.5}]})");
    DiskCatalogue catalogue;
    ASSERT_FALSE(LoadCatalogueFile(path, catalogue));
    ASSERT_EQ(catalogue.Disks().size(), kDiskCatalogue.size() + 1);
    const DiskModelEntry& own = catalogue.Disks().back();
    EXPECT_EQ(own.name, "18TB SATA");
    EXPECT_EQ(own.diskClass, kDiskClassSata);
    EXPECT_FALSE(own.builtIn);
    // Held in single precision, as the built-in capacities are.
    EXPECT_EQ(own.capacities.base2Gb, 16763.8f);
    EXPECT_EQ(own.price, 310.0);
    EXPECT_EQ(catalogue.Find("600GBSAS")->price, 120.5);
    EXPECT_EQ(catalogue.Find(" 18tb sata "), &own);
    EXPECT_EQ(catalogue.Find("18TB"), nullptr);
    // Case is ignored beyond ASCII too, as a user typing a name would expect.
    EXPECT_EQ(NameKey("CAFÉ ŁÓDŹ ΑΒΓ ЖИЗНЬ"), NameKey("café łódź αβγ жизнь"));
    EXPECT_NE(NameKey("Café"), NameKey("Cafe"));
    EXPECT_EQ(catalogue.NearestNames("18TB", 1), std::vector<std::string>{"18TB SATA"});
}

TEST_F(FilesTest, ACatalogueWrittenReadsBackTheSame)
{
    const std::vector<CatalogueFileEntry> entries{
        {"18TB SATA", kDiskClassSata, DiskCapacities{16763.8f, 16704.0f, 18000.0f}, 310.0},
        {"Café \"quoted\" SSD", kDiskClassSsd, DiskCapacities{1e-30f, 0.1f, 3.4e38f}, std::nullopt},
        {"600GB SAS", std::nullopt, std::nullopt, 99.99},
    };
    const std::string path = (folder / "round.json").string();
    ASSERT_FALSE(WriteFileAtomically(path, CatalogueFileText(entries)));
    const CatalogueFileContents read = ParseCatalogueFile(path, Read(path));
    ASSERT_FALSE(read.error) << read.error->Text();
    ASSERT_EQ(read.entries.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(read.entries[i].name, entries[i].name);
        EXPECT_EQ(read.entries[i].diskClass, entries[i].diskClass);
        EXPECT_EQ(read.entries[i].price, entries[i].price);
        ASSERT_EQ(read.entries[i].capacities.has_value(), entries[i].capacities.has_value());
        if (entries[i].capacities) {
            EXPECT_EQ(read.entries[i].capacities->base2Gb, entries[i].capacities->base2Gb);
            EXPECT_EQ(read.entries[i].capacities->rightSizedGb, entries[i].capacities->rightSizedGb);
            EXPECT_EQ(read.entries[i].capacities->rawGb, entries[i].capacities->rawGb);
        }
    }
    EXPECT_NE(Read(path).find("\"base2_gb\": 16763.8,"), std::string::npos) << Read(path);
}

TEST_F(FilesTest, AWriteThatFailsLeavesWhatWasThere)
{
    const std::string path = Write("kept.json", "the old text");
    ASSERT_FALSE(WriteFileAtomically(path, "the new text"));
    EXPECT_EQ(Read(path), "the new text");

    // A folder in the file's place: the new file cannot take it, and nothing is left behind.
    fs::create_directory(folder / "taken");
    Write("taken/inside", "untouched");
    EXPECT_TRUE(WriteFileAtomically((folder / "taken").string(), "text"));
    EXPECT_EQ(Read((folder / "taken" / "inside").string()), "untouched");
    // No folder to write into at all.
    EXPECT_TRUE(WriteFileAtomically((folder / "no" / "such.json").string(), "text"));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 2u) << "only kept.json and taken/ remain";
}

TEST_F(FilesTest, ScenariosRoundTripAndBadOnesNameTheKey)
{
    Scenario scenario;
    scenario.Set("need", "100 TB");
    scenario.Set("disk", "18TB SATA");
    scenario.Set("spares", "2 ");
    scenario.Set("catalogue", "José/disks.json");
    scenario.breakdown = true;
    const std::string path = (folder / "scenario.json").string();
    ASSERT_FALSE(WriteFileAtomically(path, ScenarioText(scenario)));
    const ScenarioRead read = ReadScenario(path);
    ASSERT_TRUE(read.scenario) << read.error;
    EXPECT_EQ(read.scenario->values, scenario.values);
    EXPECT_EQ(read.scenario->breakdown, true);
    // Written in the options' order, whatever order they were set in.
    EXPECT_EQ(read.scenario->values.front().first, "disk");

    const struct {
        const char* text;
        const char* message;
    } rows[] = {
        {R"({"disc": "all"})", "key \"disc\": not an option of a scenario"},
        {R"({"disks": "all"})", "key \"disks\": must be a list of disks, as a catalogue file holds them"},
        {R"({"spares": true})", "key \"spares\": must be text or a number"},
        {R"({"spares": 1.5})", "key \"spares\": must be text or a number"},
        {R"({"disk": 4})", "key \"disk\": must be text"},
        {R"({"breakdown": "yes"})", "key \"breakdown\": must be true or false"},
        {R"({"total": "14", "need": "1 TB"})", "keys \"total\" and \"need\": a scenario asks one of them"},
        {R"(["total"])", "a scenario is one JSON object of option names and values"},
        // Taken at its last value, this would plan 96 disks where the file also says 14.
        {R"({"total": "14", "total": "96"})", "key \"total\": given twice"},
        {"{\"total\\u001b[2J\": 1}", "key \"total\\x1b[2J\": not an option of a scenario"},
    };
    // Past the few keys an entry has too, where they are looked up by hash.
    std::string many = "{";
    for (int key = 0; key < 40; ++key)
        many += "\"k" + std::to_string(key) + "\": 1, ";
    const ScenarioRead repeated = ParseScenario("s.json", many + "\"k27\": 2}");
    EXPECT_FALSE(repeated.scenario);
    EXPECT_EQ(repeated.error, "s.json: key \"k27\": given twice");
    for (const auto& row : rows) {
        const ScenarioRead bad = ParseScenario("s.json", row.text);
        EXPECT_FALSE(bad.scenario) << row.text;
        EXPECT_EQ(bad.error, std::string("s.json: ") + row.message);
    }
    // Whole numbers stand for their text.
    const ScenarioRead numbers = ParseScenario("s.json", R"({"spares": 3, "need": 2.5})");
    ASSERT_TRUE(numbers.scenario) << numbers.error;
    EXPECT_EQ(*numbers.scenario->Find("spares"), "3");
    EXPECT_EQ(*numbers.scenario->Find("need"), "2.5");
}

#ifndef _WIN32

// What a user's folder can hold besides regular files, and how a save meets it. POSIX only: the
// Windows file functions are tested by the Windows leg through the same interface above.
class HostileFilesTest : public FilesTest
{
protected:
    static std::string ModeOf(const std::string& path)
    {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return "none";
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
        return mode;
    }
    std::vector<std::string> Entries(const fs::path& where) const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(HostileFilesTest, ReadersTakeRegularFilesOfSaneSizeOnly)
{
    const std::string fifo = (folder / "fifo.json").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = (folder / "large.json").string();
    // Sparse: no disk space, and all of it zeros if it were read.
    fs::resize_file(Write("large.json", "{"), kMaxReadBytes + 1);
    const struct {
        std::string path;
        std::string reason;
    } rows[] = {
        {fifo, "not a regular file (a FIFO)"},
        {"/dev/zero", "not a regular file (a character device)"},
        {folder.string(), "not a regular file (a folder)"},
        {large, "larger than 64 MiB, the most a file read here may hold"},
    };
    for (const auto& row : rows) {
        const std::string mode = ModeOf(row.path);
        DiskCatalogue catalogue;
        const std::optional<FileError> error = LoadCatalogueFile(row.path, catalogue);
        ASSERT_TRUE(error) << row.path;
        EXPECT_EQ(error->Text(), row.path + ": cannot be read: " + row.reason);
        EXPECT_EQ(ReadScenario(row.path).error, row.path + ": cannot be read: " + row.reason);
        EXPECT_EQ(ModeOf(row.path), mode) << "left as it was";
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(fs::file_size(large), kMaxReadBytes + 1);
    // At the limit a file is still read, and through a link as well.
    fs::resize_file(large, kMaxReadBytes);
    fs::create_symlink("large.json", folder / "link.json");
    EXPECT_EQ(ReadWholeFile((folder / "link.json").string()).contents.value_or("").size(), kMaxReadBytes);
}

TEST_F(HostileFilesTest, SavesWriteThroughLinksAndRefuseWhatMayNotBeWritten)
{
    fs::create_directory(folder / "real");
    const std::string target = Write("real/plan.json", "old");
    fs::create_symlink("real/plan.json", folder / "link.json");
    const std::string link = (folder / "link.json").string();
    ASSERT_FALSE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(Read(target), "new");
    // A link to a file still to be made makes it where the link points.
    fs::create_symlink("real/later.json", folder / "later.json");
    ASSERT_FALSE(WriteFileAtomically((folder / "later.json").string(), "made"));
    EXPECT_EQ(Read((folder / "real" / "later.json").string()), "made");
    EXPECT_TRUE(fs::is_symlink(folder / "later.json"));

    const std::string kept = Write("kept.json", "the user's");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("kept.json", folder / "to-kept.json");
    fs::create_directory(folder / "closed");
    const std::string inClosed = Write("closed/plan.json", "closed");
    fs::permissions(folder / "closed", fs::perms::owner_read | fs::perms::owner_exec);
    // A FIFO here stands for any file that is not a regular one (a device too).
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string reason;
    } refused[] = {
        {kept, "the file is read-only"},
        {(folder / "to-kept.json").string(), "the file \"" + folder.string() + "/kept.json\" it links to is read-only"},
        {inClosed, "its folder \"" + folder.string() + "/closed\" is read-only"},
        {(folder / "closed" / "new.json").string(), "its folder \"" + folder.string() + "/closed\" is read-only"},
        {folder.string(), "not a regular file (a folder)"},
        {fifo, "not a regular file (a FIFO)"},
    };
    for (const auto& row : refused)
        EXPECT_EQ(WriteFileAtomically(row.path, "replaced").value_or("written"), row.reason) << row.path;
    EXPECT_EQ(Read(kept), "the user's");
    EXPECT_EQ(ModeOf(kept), "0444");
    EXPECT_EQ(Entries(folder / "closed"), std::vector<std::string>{"plan.json"});
    EXPECT_EQ(Read(inClosed), "closed");
    fs::permissions(folder / "closed", fs::perms::owner_all);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Entries(folder), (std::vector<std::string>{"closed", "fifo", "kept.json", "later.json", "link.json",
                                                         "real", "to-kept.json"}));
    EXPECT_EQ(Entries(folder / "real"), (std::vector<std::string>{"later.json", "plan.json"}));
}

TEST_F(HostileFilesTest, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode)
{
    const struct {
        mode_t umask;
        const char* made;
    } rows[] = {{022, "0644"}, {077, "0600"}, {002, "0664"}};
    for (const auto& row : rows) {
        const mode_t before = ::umask(row.umask);
        const std::string made = (folder / "made.json").string();
        fs::remove(made);
        const std::optional<std::string> error = WriteFileAtomically(made, "text");
        // An existing file keeps its mode whatever the umask, wider or narrower.
        const std::string wide = Write("wide.json", "old");
        fs::permissions(wide, fs::perms(0664));
        const std::string narrow = Write("narrow.json", "old");
        fs::permissions(narrow, fs::perms(0600));
        const std::optional<std::string> wideError = WriteFileAtomically(wide, "new");
        const std::optional<std::string> narrowError = WriteFileAtomically(narrow, "new");
        ::umask(before);
        EXPECT_FALSE(error);
        EXPECT_EQ(ModeOf(made), row.made) << std::oct << row.umask;
        EXPECT_FALSE(wideError);
        EXPECT_FALSE(narrowError);
        EXPECT_EQ(ModeOf(wide), "0664");
        EXPECT_EQ(ModeOf(narrow), "0600");
        EXPECT_EQ(Read(wide), "new");
    }
}

// A process id no process has: a child that has ended and been reaped.
pid_t GonePid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(HostileFilesTest, TemporariesOfSavesThatDiedAreClearedAndLongNamesSave)
{
    const std::string gone = std::to_string(GonePid());
    const std::string alive = std::to_string(::getppid());
    for (const std::string& name : {".orvenly-" + gone + "-0.tmp", ".orvenly-" + gone + "-17.tmp",
                                    "plan.json.tmp-" + gone + "-0", ".orvenly-" + alive + "-0.tmp",
                                    ".orvenly-" + gone + "-x.tmp", "other.json.tmp-" + gone + "-0",
                                    ".orvenly-" + gone + "-1.tmp"})
        Write(name, "left");
    // One its writer still holds, though its process id says otherwise (another machine's).
    const int held = ::open((folder / (".orvenly-" + gone + "-1.tmp")).c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_FALSE(WriteFileAtomically((folder / "plan.json").string(), "text"));
    ::close(held);
    std::vector<std::string> left{".orvenly-" + alive + "-0.tmp", ".orvenly-" + gone + "-1.tmp",
                                  ".orvenly-" + gone + "-x.tmp", "other.json.tmp-" + gone + "-0", "plan.json"};
    // In the order Entries gives, which depends on the two process ids' digits.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(folder), left);

    // As long a name as the file system takes: the temporary name does not grow with it.
    const std::string longName = std::string(245, 'n') + ".json";
    ASSERT_FALSE(WriteFileAtomically((folder / longName).string(), "long")) << longName.size();
    EXPECT_EQ(Read((folder / longName).string()), "long");
}

TEST_F(HostileFilesTest, SavesKilledAtAnyPointLeaveNothingAfterTheNextSave)
{
    const std::string path = (folder / "plan.json").string();
    const std::string text(1 << 20, 'x');
    ASSERT_FALSE(WriteFileAtomically(path, text));
    std::mt19937 random(::testing::UnitTest::GetInstance()->random_seed());
    for (int run = 0; run < 40; ++run) {
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            for (;;)
                WriteFileAtomically(path, text);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        // Whatever moment it died at, the file is whole.
        EXPECT_EQ(fs::file_size(path), text.size());
    }
    ASSERT_FALSE(WriteFileAtomically(path, "last"));
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"plan.json"});
    EXPECT_EQ(Read(path), "last");
}

#endif

} // namespace
} // namespace orvenly::planning
