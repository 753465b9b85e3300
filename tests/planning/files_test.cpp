// The files a user keeps: the catalogue of their own disks and saved scenarios. A bad file is
// named with the file, the entry and the field, and changes nothing; writing is all or nothing.

#include "planning/catalogue.h"
#include "planning/files.h"
#include "planning/scenario.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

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
        return *ReadWholeFile(path).contents;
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
         "disks[0] (\"X\"): rpm: unknown key (an entry has name, class, raw_gb, base2_gb, right_sized_gb and price)"},
        {R"({"disks": [{"name": "600GB SAS", "price": -1}]})",
         "disks[0] (\"600GB SAS\"): price: must be a number, zero or more"},
        {R"({"disks": [{"name": "600gb sas"}]})",
         "disks[0] (\"600gb sas\"): price: missing (an entry for the built-in model \"600GB SAS\" gives its price)"},
        {R"({"disks": [{"name": "2TB SATA", "class": "SATA", "raw_gb": 1, "base2_gb": 1, "right_sized_gb": 1}]})",
         "disks[0] (\"2TB SATA\"): class: \"2TB SATA\" is a built-in model: only its price can be given"},
        {R"({"disks": [)" + std::string(kOwnDisk) + R"(, {"name": "18tb  SATA", "price": 1}]})",
         "disks[1] (\"18tb  SATA\"): name: the same name as disks[0] (\"18TB SATA\") (names are "
         "compared ignoring case and blanks)"},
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

    const std::optional<FileError> missing = LoadCatalogueFile((folder / "none.json").string(), catalogue);
    ASSERT_TRUE(missing);
    EXPECT_NE(missing->Text().find("cannot be read"), std::string::npos);
}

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
        {"Café \"quoted\" SSD", kDiskClassSsd, DiskCapacities{0.1f, 3.4e38f, 1e-30f}, std::nullopt},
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
        {R"({"disks": "all"})", "key \"disks\": not an option of a scenario"},
        {R"({"spares": true})", "key \"spares\": must be text or a number"},
        {R"({"spares": 1.5})", "key \"spares\": must be text or a number"},
        {R"({"disk": 4})", "key \"disk\": must be text"},
        {R"({"breakdown": "yes"})", "key \"breakdown\": must be true or false"},
        {R"({"total": "14", "need": "1 TB"})", "keys \"total\" and \"need\": a scenario asks one of them"},
        {R"(["total"])", "a scenario is one JSON object of option names and values"},
    };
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

} // namespace
} // namespace orvenly::planning
