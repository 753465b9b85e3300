// The README and the twin's manual page list the disk classes a catalogue file takes; the list
// is the class table's, so a class added to the table must be added to both.

#include "planning/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace orvenly::planning {
namespace {

std::string SourceFile(const std::string& path)
{
    std::ifstream in(std::string(ORVENLY_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Documentation, NamesEveryDiskClassOfTheTable)
{
    const std::string classes = ClassList();
    ASSERT_EQ(classes, "SSD, SAS, FC or SATA");
    const struct {
        const char* path;
        const char* before;  // how the file introduces the list
    } places[] = {
        {"README.md", "(class "},
        {"packaging/orvenly-cli.h2m", "\\fBclass\\fR ("},
    };
    for (const auto& place : places) {
        const std::string text = SourceFile(place.path);
        ASSERT_FALSE(text.empty()) << place.path;
        EXPECT_NE(text.find(place.before + classes), std::string::npos) << place.path;
    }
}

} // namespace
} // namespace orvenly::planning
