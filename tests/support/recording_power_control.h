#pragma once

#include "platform/shell.h"

namespace velmora::test {

// Powers nothing off: counts the requests and gives the answer it was told.
class RecordingPowerControl : public platform::PowerControl {
  public:
    platform::PowerOffResult powerOff() override {
        ++requests;
        return answer;
    }

    int requests = 0;
    platform::PowerOffResult answer{true, {}};
};

}  // namespace velmora::test
