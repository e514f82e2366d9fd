#pragma once

#include "inspect/source_reader.h"
#include "platform/bass/streams.h"

namespace velmora::inspect {

// Reads what our audio library decodes: CD audio tracks (DISC/TrackNN.cda).
// Sources of more than two channels, of 8-bit or of floating-point samples
// are refused.
class BassAudioReader : public SourceReader {
  public:
    BassAudioReader() = default;
    BassAudioReader(const BassAudioReader&) = delete;
    BassAudioReader& operator=(const BassAudioReader&) = delete;
    ~BassAudioReader() override;

    void close() override;
    bool open(std::string_view path) override;
    std::size_t read(std::uint8_t* buffer, std::size_t maximumBytes) override;
    std::uint64_t position() const override;
    bool readFailed() const override { return readFailed_; }

  private:
    platform::bass::Handle handle_ = 0;
    bool isMusic_ = false;
    bool readFailed_ = false;
};

}  // namespace velmora::inspect
