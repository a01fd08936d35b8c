#pragma once
// Acts on the next modal dialog once its nested event loop runs, as a user would.

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tolvane::ui::test {

inline void WhenModal(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

}  // namespace tolvane::ui::test
