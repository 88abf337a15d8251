// Build tool for scripts/screenshot_wtl.sh: saves, as a PNG file, the part of the current X
// display's screen that its largest visible top-level window covers (the whole screen when
// there is none), so that the picture shows the program's window and not the empty screen
// around it.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <cstdlib>

namespace {

// The largest mapped child of the first screen's root window, in root coordinates.
QRect LargestTopLevelWindow() {
    QRect largest;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) == 0) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        xcb_query_tree_reply_t* tree =
            xcb_query_tree_reply(connection, xcb_query_tree(connection, screen->root), nullptr);
        if (tree != nullptr) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int k = 0; k < xcb_query_tree_children_length(tree); ++k) {
                xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
                    connection, xcb_get_window_attributes(connection, children[k]), nullptr);
                const bool viewable =
                    attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                std::free(attributes);
                if (!viewable) continue;
                xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(
                    connection, xcb_get_geometry(connection, children[k]), nullptr);
                if (geometry == nullptr) continue;
                const QRect rect(geometry->x, geometry->y, geometry->width, geometry->height);
                std::free(geometry);
                if (rect.width() * rect.height() > largest.width() * largest.height())
                    largest = rect;
            }
            std::free(tree);
        }
    }
    xcb_disconnect(connection);
    return largest;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    QGuiApplication application(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 1;
    const QRect window = LargestTopLevelWindow().intersected(screen->geometry());
    const QPixmap picture = window.isEmpty() ? screen->grabWindow(0)
                                             : screen->grabWindow(0, window.x(), window.y(),
                                                                  window.width(), window.height());
    return picture.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
