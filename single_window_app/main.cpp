// WtlVexoraDemo: a single window with a sortable report list.
#include "single_window_app/wtl_vexora_demo.h"

int main(int argc, char** argv) {
    return vexora::wtl_demo::ProgramMain(argc, argv);
}
