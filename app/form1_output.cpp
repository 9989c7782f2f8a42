// The output location's handlers: the two save options, the folder box and
// its "..." button.
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/form1.h"
#include "output/output_location.h"

namespace qv {

void Form1::wireOutput() {
  connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
  connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
  connect(Text1, &QLineEdit::textChanged, this, [this] { Text1_Change(); });
  connect(PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Click(); });
}

void Form1::Option1_Click() {
  qv::Option1_Click(platform_.settings, output_);
}

void Form1::Option2_Click() {
  qv::Option2_Click(platform_.settings, output_);
}

void Form1::Text1_Change() {
  qv::Text1_Change(platform_.settings, output_);
}

void Form1::PushButton7_Click() {
  ChooseOutputFolder(platform_, output_);
}

}  // namespace qv
