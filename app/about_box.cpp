#include "app/about_box.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/app_texts.h"
#include "platform/dialog.h"

namespace credora::app {

void ShowAboutBox(QWidget* owner) {
  QDialog box(owner);
  box.setObjectName(QString::fromLatin1(kAboutScriptKey));
  box.setWindowTitle(QString::fromLatin1(kAboutCaption));
  auto* layout = new QVBoxLayout(&box);
  auto* product =
      new QLabel(QString::fromLatin1(kAboutProduct) + QString::fromLatin1(kApplicationText));
  product->setObjectName("product");
  QFont bold = product->font();
  bold.setBold(true);
  product->setFont(bold);
  auto* credits = new QLabel(QString::fromLatin1(kCreditsLines).replace("\r\n", "\n"));
  credits->setObjectName("credits");
  credits->setTextFormat(Qt::PlainText);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  layout->addWidget(product);
  layout->addWidget(credits);
  layout->addWidget(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  platform::RunModalWindow(box, kAboutScriptKey);
}

}  // namespace credora::app
