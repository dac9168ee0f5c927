// A program that claims the single instance of a data folder, for the tests:
//   app_single_instance_probe FOLDER
// Prints "first", "other-raised" or "other-unreachable". The first then
// prints "raised" for each later start and ends when its stdin closes.
#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 2)
        return 2;
    SingleInstance instance(app.arguments().at(1));
    const SingleInstance::Claim claim = instance.claim();
    if (claim != SingleInstance::Claim::First) {
        std::puts(claim == SingleInstance::Claim::OtherRaised ? "other-raised" : "other-unreachable");
        return 0;
    }
    std::puts("first");
    std::fflush(stdout);
    QObject::connect(&instance, &SingleInstance::raiseRequested, [] {
        std::puts("raised");
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
