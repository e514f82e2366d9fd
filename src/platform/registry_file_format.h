#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/registry_hive.h"

namespace velmora::platform {

// The text form of registry files, as Windows' registry editor exports them:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Velmora 6\Options]
//   "ConversionThreads"=dword:00000002
//   "Folder"="/home/ann/Videos"
//   "OGGVideoFrameRate"=hex:00,00,00,00,00,00,f0,bf
//   "Other"=hex(2):25,00,00,00
//
// Reading takes UTF-16LE (with its byte-order mark, as the registry editor
// writes it), UTF-16BE with its mark, or UTF-8 with or without a mark; CRLF or
// LF line ends; "REGEDIT4" files; comments (';'); hex data continued over
// lines with '\'; texts that run over lines; the default value '@'; and
// deletions ("[-key]", "name"=-). Values of every type are kept. None when the
// text is not of this form.
std::optional<Hive> parseRegistryFile(std::string_view bytes);

// The hive as UTF-8 text with LF line ends, keys in tree order, each key's
// values in the order they were written. Texts that are plain (see
// isPlainText) are quoted; other texts and every type but REG_DWORD and
// REG_BINARY are written as hex(type) so that they come back unchanged.
std::string formatRegistryFile(const Hive& hive);

}  // namespace velmora::platform
