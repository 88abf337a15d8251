// The one QApplication and the initialised program module of a test executable, made before the
// first test and torn down after the last.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "single_window_app/resource_module.h"
#include "single_window_app/wtl_vexora_demo.h"

namespace {

class AppEnvironment final : public ::testing::Environment {
  public:
    void SetUp() override {
        application = std::make_unique<QApplication>(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        vexora::wtl_demo::Module().Init(vexora::wtl_demo::WtlVexoraDemoResources());
    }
    void TearDown() override {
        vexora::wtl_demo::Module().Term();
        application.reset();
    }

  private:
    int argc = 1;
    char name[16] = "app_test";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new AppEnvironment);

}  // namespace
