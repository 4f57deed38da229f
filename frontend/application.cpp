/*
 * Names the application and switches to the Fusion style when the style factory can create it.
 */
#include "frontend/application.h"

#include <QApplication>
#include <QStyleFactory>

namespace didodadud {

void prepareApplication(QApplication& application) {
    QApplication::setApplicationName("Didodadud");
    if (QStyle* fusion = QStyleFactory::create("Fusion"))
        application.setStyle(fusion);
}

} // namespace didodadud
