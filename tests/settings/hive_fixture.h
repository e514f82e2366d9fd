#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "support/temp_folder.h"

namespace velmora::test {

// A test whose registry is a hive file in a temporary folder.
class HiveTest : public ::testing::Test {
  protected:
    std::string hivePath() const { return folder_ / "velmora/registry.reg"; }

    // Puts a hive in place, written as the registry editor's text: the header
    // and the given lines.
    void writeHive(const std::string& lines) {
        std::filesystem::create_directories(folder_ / "velmora");
        writeFile(hivePath(), "Windows Registry Editor Version 5.00\n\n" + lines);
    }

    void copyFixtureHive(const std::string& name) {
        std::filesystem::create_directories(folder_ / "velmora");
        std::filesystem::copy_file(std::string(VELMORA_TEST_DATA_DIR) + "registry/" + name,
                                   hivePath());
    }

    std::optional<platform::RegistryKey> openKey(const std::string& subkey) const {
        return registry_.openKey("Software\\Velmora 6\\" + subkey);
    }

    std::vector<std::string> valueNames(const std::string& subkey) const {
        std::vector<std::string> names;
        if (const auto key = openKey(subkey)) {
            for (const auto& [name, value] : key->values()) {
                names.push_back(name);
            }
        }
        return names;
    }

    TempFolder folder_;
    platform::Registry registry_{hivePath()};
};

}  // namespace velmora::test
