// One offscreen QApplication for the widget tests of this folder.
#pragma once

#include <QApplication>

inline QApplication& aplicacao() {
    static int argc = 1;
    static char nome[] = "quiral_comum_widgets_testes";
    static char* argv[] = {nome, nullptr};
    // Never destroyed: tearing Qt down during static destruction crashes the offscreen plugin.
    static auto* app = new QApplication(argc, argv);
    return *app;
}
