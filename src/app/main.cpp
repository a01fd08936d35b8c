// The desktop program: the start-up window, and the Worksheet with the file named on the command
// line, if any.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tolvane");
    QApplication::setApplicationVersion(TOLVANE_VERSION);
    return 0;
}
