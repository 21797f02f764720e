#include "CategoriesBtnWgt.h"

#include "QTextImageButton.h"
#include "ui_CategoriesBtnWgt.h"

CategoriesBtnWgt::CategoriesBtnWgt(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui_CategoriesBtnWgt)
{
    ui->setupUi(this);
    // The row spans the strip itself, not the form's placeholder.
    setLayout(ui->m_Layout);
}

CategoriesBtnWgt::~CategoriesBtnWgt()
{
    delete ui;
}

void CategoriesBtnWgt::AddBtnItem(QTextImageButton* button)
{
    ui->m_BtnHlLayout->addWidget(button);
}

void CategoriesBtnWgt::paintEvent(QPaintEvent*) { }
