// VexoraDemo's entry: the application object, then the framework's entry.
#include "docview_app/vexora_demo_app.h"

vexora::CVexoraDemoApp theApp;

int main(int argc, char** argv) {
    return vexora::kit::docview::AfxWinMain(argc, argv);
}
