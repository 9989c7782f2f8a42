// Form1's handlers of the conversion: Start Converting and the close request.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "app/form1.h"
#include "convert/converter_tools.h"

namespace qv {

void Form1::wireConversion() {
  connect(PushButton2, &QPushButton::clicked, this, [this] { PushButton2_Click(); });
}

void Form1::PushButton2_Click() {
  batchRun_.start();
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_QueryUnload();
  event->accept();
  Form_Unload();
}

void Form1::Form_QueryUnload() {
  RemoveConverterToolsAtClose(platform_);
}

void Form1::Form_Unload() {
  // A run waits for its tool while it lets the window process events; left
  // alone it would go on converting the rest of the list with no window. The
  // program ends here instead; a tool that is running runs on by itself.
  if (batchRun_.isConverting()) {
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
  }
  QCoreApplication::quit();
}

}  // namespace qv
