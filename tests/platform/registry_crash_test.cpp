// Writers in other processes: one killed at random moments, two saving at once.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>

#include "platform/child_start.h"
#include "platform/descriptor_io.h"
#include "platform/hive_file.h"
#include "platform/pipe.h"
#include "platform/registry.h"
#include "support/temp_folder.h"

using namespace velmora::platform;
using velmora::test::TempFolder;

namespace {

constexpr const char* kOptions = "Software\\Velmora 6\\Options";
constexpr int kValuesPerSave = 40;

// Saves one generation: every value holds its number, with a long text to make
// each write take a while.
bool saveGeneration(const std::string& hive, std::uint32_t generation) {
    Registry registry(hive);
    RegistryKeyWriter key = registry.createKey(kOptions);
    for (int i = 0; i < kValuesPerSave; ++i) {
        key.writeDword("V" + std::to_string(i), generation);
    }
    key.writeString("Padding", std::string(20000 + generation % 7 * 1000, 'p'));
    return key.commit();
}

// The generation that every value of the hive holds; fails the test when the
// values disagree, which would mean a half-written hive.
std::optional<std::uint32_t> wholeGeneration(const Hive& hive) {
    const HiveKey* key = hive.findKey("HKEY_CURRENT_USER\\" + std::string(kOptions));
    if (key == nullptr) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> generation;
    for (int i = 0; i < kValuesPerSave; ++i) {
        const RegistryValue* value = key->find("V" + std::to_string(i));
        EXPECT_NE(value, nullptr);
        if (value == nullptr) {
            return std::nullopt;
        }
        const std::optional<std::uint32_t> number = dwordOf(*value);
        EXPECT_TRUE(number);
        if (generation) {
            EXPECT_EQ(number, generation) << "value V" << i;
        }
        generation = number;
    }
    return generation;
}

// Runs the work in a child process; its exit code is 0 when the work returned true.
pid_t runInChild(const std::function<bool()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(work() ? 0 : 1);
    }
    return child;
}

// Reads one reported generation; false at the end of the reports.
bool readReport(const UniqueFd& pipe, std::uint32_t& generation) {
    std::uint32_t report = 0;
    if (readRetrying(pipe.get(), reinterpret_cast<char*>(&report), sizeof report) !=
        sizeof report) {
        return false;
    }
    generation = report;
    return true;
}

// The child's exit code, or 128 + the signal that ended it; -1 when it is no
// child of ours.
int exitCodeOf(pid_t child) {
    const std::optional<int> waitStatus = reapChild(child);
    return waitStatus ? exitStatus(*waitStatus) : -1;
}

}  // namespace

TEST(HiveCrashSafety, AWriterKilledAtAnyMomentLeavesAWholeHive) {
    const TempFolder folder;
    const std::string hive = folder / "registry.reg";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);

    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The writer reports each generation whose save returned.
        std::optional<Pipe> reports = makePipe();
        ASSERT_TRUE(reports);
        const std::uint32_t first = static_cast<std::uint32_t>(round) * 100000 + 1;
        const auto started = std::chrono::steady_clock::now();
        const pid_t writer = runInChild([&] {
            reports->readEnd.reset();
            for (std::uint32_t generation = first;; ++generation) {
                if (saveGeneration(hive, generation) &&
                    write(reports->writeEnd.get(), &generation, sizeof generation) !=
                        sizeof generation) {
                    return false;
                }
            }
            return true;
        });
        ASSERT_GT(writer, 0);
        reports->writeEnd.reset();

        // Kill it at some moment after its first save of the round, within
        // about the time that save took, so as to hit every step of the next.
        std::uint32_t saved = 0;
        EXPECT_EQ(readReport(reports->readEnd, saved), true);
        const auto firstSave = std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::steady_clock::now() - started);
        std::uniform_int_distribution<long> delay(0, firstSave.count());
        usleep(static_cast<useconds_t>(delay(random)));
        kill(writer, SIGKILL);
        EXPECT_EQ(exitCodeOf(writer), 128 + SIGKILL);
        while (readReport(reports->readEnd, saved)) {
        }
        reports.reset();

        // The hive is whole and holds the last save that returned, or the one after it.
        const HiveFileContent content = readHiveFile(hive);
        ASSERT_EQ(content.state, HiveFileState::Read);
        const std::optional<std::uint32_t> generation = wholeGeneration(content.hive);
        ASSERT_TRUE(generation);
        EXPECT_TRUE(*generation == saved || *generation == saved + 1)
            << *generation << " after " << saved;
    }

    // Whatever a killed writer left behind goes with the next save.
    ASSERT_TRUE(saveGeneration(hive, 7));
    EXPECT_EQ(velmora::test::entryNames(folder.path()),
              (std::vector<std::string>{"registry.reg", "registry.reg.lock"}));
}

TEST(HiveCrashSafety, TwoProcessesSavingAtOnceKeepEachOthersValues) {
    const TempFolder folder;
    const std::string hive = folder / "velmora/registry.reg";
    constexpr int kSaves = 30;
    std::vector<pid_t> writers;
    for (const std::string name : {"One", "Two"}) {
        writers.push_back(runInChild([&] {
            Registry registry(hive);
            bool saved = true;
            for (int i = 0; i < kSaves; ++i) {
                RegistryKeyWriter shared = registry.createKey(kOptions);
                shared.writeDword(name + std::to_string(i), static_cast<std::uint32_t>(i));
                saved = shared.commit() && saved;
                RegistryKeyWriter own = registry.createKey("Software\\Velmora 6\\" + name);
                own.writeString(std::to_string(i), name);
                saved = own.commit() && saved;
            }
            return saved;
        }));
    }
    for (const pid_t writer : writers) {
        ASSERT_GT(writer, 0);
        EXPECT_EQ(exitCodeOf(writer), 0);
    }

    const Registry registry(hive);
    const std::optional<RegistryKey> shared = registry.openKey(kOptions);
    ASSERT_TRUE(shared);
    EXPECT_EQ(shared->values().size(), 2u * kSaves);
    for (const std::string name : {"One", "Two"}) {
        const std::optional<RegistryKey> own = registry.openKey("Software\\Velmora 6\\" + name);
        ASSERT_TRUE(own);
        for (int i = 0; i < kSaves; ++i) {
            EXPECT_EQ(shared->readDword(name + std::to_string(i)), static_cast<std::uint32_t>(i));
            EXPECT_EQ(own->readString(std::to_string(i)), name);
        }
    }
}
