#ifndef Q_MOC_RUN
#include "banc_qt.h"
#endif
class TestEvenements : public QObject {
    Q_OBJECT
private slots:
    void rien() {}
};
QTEST_MAIN(TestEvenements)
#include "test_evenements.moc"
