#include "settings/first_run.h"

#include <string>

#include "settings/registry_keys.h"

namespace velmora::settings {

void openUserGuide(platform::Shell& shell, std::string_view programFolder) {
    if (!programFolder.empty()) {
        shell.open(std::string(programFolder) + std::string(kHelpFileName));
    }
}

bool checkFirstRun(platform::Registry& registry, platform::Shell& shell,
                   std::string_view programFolder) {
    bool firstRun = true;
    {
        platform::RegistryKeyWriter key = registry.createKey(programKeyPath(kOptionsKey));
        firstRun = key.readDword("FirstRun").value_or(1) != 0;
        if (firstRun) {
            key.writeDword("FirstRun", 0);
            key.commit();
        }
    }
    if (firstRun) {
        openUserGuide(shell, programFolder);
    }
    return firstRun;
}

}  // namespace velmora::settings
