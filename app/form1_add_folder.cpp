// "Add All PDF File(s) In Folder".
#include <QPushButton>

#include "app/form1.h"
#include "filelist/add_folder.h"

namespace qv {

void Form1::wireAddFolder() {
  connect(PushButton3, &QPushButton::clicked, this, [this] { PushButton3_Click(); });
}

void Form1::PushButton3_Click() {
  AddAllPdfFilesInFolder(platform_, controls_);
}

}  // namespace qv
