#pragma once

#include <QApplication>

// The application object: a failure that no operation caught reaches the
// default handler, which shows its message with the program's title as the
// caption and the stop icon, and the program goes on.
class TApplication : public QApplication
{
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
