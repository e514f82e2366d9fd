#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velmora::settings {

// Values of destOutputFolderOpt.
enum OutputFolderMode : int {
    SameAsSource = 199,
    SpecificFolder = 399,
};

// How many conversions may run at once.
inline constexpr int kFewestConversionThreads = 1;
inline constexpr int kMostConversionThreads = 32;

// Values of targetExistsOpt: what to do when the output file exists.
enum TargetExistsRule : int {
    RenameAutomatically = 11,
    Overwrite = 22,
    Skip = 33,
};

// Every user option of the program. Integers are kept as stored (no range is
// enforced on them beyond what loadSettings says); flags are ints holding 0 or
// 1. The comment after each field names its registry value in the "Options"
// key.
struct Settings {
    // Exit values: written when the main window closes.
    int outputFormatId = 130;      // "OutputFormat": a format id, or 21001… for a custom group
    int conversionPriority = 32;   // "ConversionPriority": 128, 32768, 32, 16384 or 64
    int conversionThreads = 2;     // "ConversionThreads": conversions at once, 1 … 32
    int optStartPageIndex = 0;     // "OptStartPageIndex": 0 General, 1 Video & Audio
    std::string lastAddFileDir;    // "LastAddFileDir"
    std::string lastAddFolderDir;  // "Folder"
    std::string lastDvdFolder;     // "DVDFolder"

    // Option values: written when the options sheet closes with OK.
    int destOutputFolderOpt = SameAsSource;     // "DestOutputFolderOpt": OutputFolderMode
    std::string destSpecifiedFolder;            // "DestSpecifiedFolder"
    int keepDirectoryTree = 0;                  // "CreateDirs"
    int createFolderForEachSource = 0;          // "CreateFolderForEachSource"
    int browseOutputFolder = 1;                 // "BrowseOutputFolder"
    int outputToMyDocumentsOnFailure = 1;       // "OutputFiles2MyDocuments"
    int targetExistsOpt = RenameAutomatically;  // "TargetExistsOpt": TargetExistsRule
    int keepDateCreated = 0;                    // "KeepDateCreated"
    int keepDateModified = 0;                   // "KeepDateModified"
    int keepId3Tag = 1;                         // "KeepID3Tag"
    int fixAudioUnsync = 0;                     // "FixAudioUnsync"
    int normalizeFile = 1;                      // "NormalizeFile"
    int enableExtFilter = 0;                    // "EnableExtFilter"
    std::string filterExts;                     // "FilterExts": such as "mp4,m4v,mov"
    int enableSkipLength = 0;                   // "EnableSkipLength"
    int skipLength = 0;                         // "SkipLength": milliseconds
    int enableConvertLength = 0;                // "EnableConvertLength"
    int convertLength = 0;                      // "ConvertLength": milliseconds
    int enableIgnoreTheLast = 0;                // "EnableIgnoreTheLast"
    int ignoreLength = 0;                       // "IgnoreLength": milliseconds
    int requestAudioIndex = 1;                  // "RequestAudioIndex": 1-based audio stream
    int videoDeinterlace = 0;                   // "VideoDeinterlace"
    int rotateFlip = 0;                         // "RotateFlip": 0 none … 6 flip vertically
    int cropPictures = 0;                       // "CropPictures"
    int cropLeft = 0;                           // "CropLeft": even, not negative
    int cropRight = 0;                          // "CropRight"
    int cropTop = 0;                            // "CropTop"
    int cropBottom = 0;                         // "CropBottom"
    int cropSameAsLeft = 1;                     // "CropSameAsLeft"
    int cropSameAsTop = 1;                      // "CropSameAsTop"

    // Not stored: the extensions of filterExts in lower case, without dots;
    // empty while enableExtFilter is 0 (rebuildFilterExtensions).
    std::vector<std::string> filterExtensions;

    bool operator==(const Settings&) const = default;
};

// The defaults: the member initialisers, and with a documents folder (as
// platform::documentsFolder finds it) that folder as the specific output
// folder, chosen as the output folder mode.
Settings defaultSettings(const std::optional<std::string>& documentsFolder);

}  // namespace velmora::settings
