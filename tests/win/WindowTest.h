#pragma once
// The fixture every window test starts from.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestSupport.h"
#include "ui/Application.h"

namespace testsupport {

// The application initialised, its error box diverted into `errors`, and the
// pointer parked. Unless a test expects errors, any error fails it.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::application().initialize();
    ui::application().setErrorSink([this](const std::string& text) { errors.push_back(text); });
    moveMouse(kParking);
  }
  void TearDown() override {
    ui::application().setErrorSink({});
    if (!expectsErrors) {
      EXPECT_TRUE(errors.empty()) << errors.front();
    }
  }

  std::vector<std::string> errors;
  bool expectsErrors = false;
};

}  // namespace testsupport
