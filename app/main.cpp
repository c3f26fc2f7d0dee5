#include "app/CMyQuandrelApp.h"

// The one application object, constructed before main runs.
CMyQuandrelApp theApp;

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
