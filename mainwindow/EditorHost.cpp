#include "EditorHost.h"

#include <QCoreApplication>

#include "DodajKupon.h"
#include "KuponyPage.h"
#include "ListView.h"
#include "Main.h"
#include "UstawieniaPage.h"

namespace {

// The main window as the coupon editor sees it.
class TMainEditorHost : public IDodajKuponHost
{
public:
    int SelectedKuponRow() const override
    {
        return frmMain ? frmMain->SelectedKuponRow() : -1;
    }

    QList<QStringList> MainMeczeRows() const override
    {
        QList<QStringList> rows;
        if (!frmMain || !frmMain->pKupony || !frmMain->pKupony->MeczeModel())
            return rows;
        const TRowsModel* model = frmMain->pKupony->MeczeModel();
        for (int r = 0; r < model->Count(); ++r)
            rows.append(model->Row(r));
        return rows;
    }

    QRect MainWindowGeometry() const override
    {
        return frmMain ? frmMain->geometry() : QRect();
    }

    QStringList Bukmacherzy() const override
    {
        return frmMain && frmMain->pUstawienia ? frmMain->pUstawienia->Bukmacherzy()
                                               : QStringList();
    }

    void DragDown(QWidget* picture, QMouseEvent* event) override
    {
        if (frmMain)
            frmMain->MainDesignMouseDown(picture, event);
    }
    void DragMove(QWidget* picture, QMouseEvent* event) override
    {
        if (frmMain)
            frmMain->MainDesignMouseMove(picture, event);
    }
    void DragUp(QWidget* picture, QMouseEvent* event) override
    {
        if (frmMain)
            frmMain->MainDesignMouseUp(picture, event);
    }
};

TMainEditorHost g_host;

} // namespace

void CreateDodajKupon()
{
    if (frmDodajKupon)
        return;
    frmDodajKupon = new TfrmDodajKupon(&g_host);
    // A top-level window without a parent: free it when the program ends.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
        delete frmDodajKupon;
        frmDodajKupon = nullptr;
    });
}
