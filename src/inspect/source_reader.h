#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "inspect/source_item.h"

namespace velmora::inspect {

// A reader of a source that the program decodes itself instead of handing it
// to the converter tool. After a successful open() it tells the source's
// properties and delivers its sound as 16-bit signed little-endian samples,
// channels interleaved.
class SourceReader {
  public:
    virtual ~SourceReader() = default;

    virtual void close() = 0;
    virtual bool open(std::string_view path) = 0;
    // Bytes delivered into buffer, at most maximumBytes; 0 at the end, or
    // when the source cannot be read any further (readFailed() tells which).
    virtual std::size_t read(std::uint8_t* buffer, std::size_t maximumBytes) = 0;
    // Whether the last read gave nothing because the source failed (a CD
    // sector that cannot be read) rather than because it ended.
    virtual bool readFailed() const { return false; }

    // The measure of the whole source used for progress, and the progress
    // position in the same measure.
    virtual std::uint64_t totalBytes() const { return properties_.totalBytes; }
    virtual std::uint64_t position() const { return properties_.position; }
    virtual int durationSeconds() const { return properties_.durationSeconds; }
    virtual int channels() const { return properties_.channels; }
    virtual int outputChannels() const { return properties_.outputChannels; }  // 1 or 2
    virtual int sampleRate() const { return properties_.sampleRate; }
    virtual int bitsPerSample() const { return properties_.bitsPerSample; }
    virtual int bitRateKbps() const { return properties_.bitRateKbps; }  // 0 when unknown

  protected:
    struct Properties {
        std::uint64_t totalBytes = 0;
        std::uint64_t position = 0;
        int durationSeconds = 0;
        int sampleRate = 0;
        int channels = 0;
        int outputChannels = 0;
        int bitsPerSample = 0;
        int bytesPerSample = 0;
        int bitRateKbps = 0;
    };

    // Every property back to zero, as after construction.
    void resetProperties() { properties_ = Properties{}; }

    Properties properties_;
};

// The kind of a source by its lower-case extension: a CD track, an AIFF file
// or a voice-recorder file has a reader of the program's own; File for every
// other extension.
SourceKind sourceKindFor(std::string_view extension);

// Makes the reader of a kind; none when the program has no reader for it.
using SourceReaderFactory = std::function<std::unique_ptr<SourceReader>(SourceKind)>;

// The program's reader of a kind: a BassAudioReader for a CD track, an
// AiffDwvwReader for an AIFF file, a VoiceFileReader for a voice-recorder
// file; none for every other kind.
std::unique_ptr<SourceReader> makeSourceReader(SourceKind kind);

}  // namespace velmora::inspect
