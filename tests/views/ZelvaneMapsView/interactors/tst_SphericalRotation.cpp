#include <QtTest>
#include <cmath>

#include "dovrel/core/Coord.h"
#include "views/ZelvaneMapsView/interactors/SphericalRotation.h"

Q_DECLARE_METATYPE(dov::Coord)

namespace {

constexpr double kPi = 3.141592653589793;

dov::Coord spherical(double rho, double theta, double phi) {
  return dov::Coord(static_cast<float>(rho * std::sin(theta) * std::cos(phi)),
                    static_cast<float>(rho * std::sin(theta) * std::sin(phi)),
                    static_cast<float>(rho * std::cos(theta)));
}

bool near(const dov::Coord &a, const dov::Coord &b) { return (a - b).norm() < 1e-4f; }

} // namespace

// The camera's rotation step: c1 the eye, c2 the point one up-vector above it.
class TestSphericalRotation : public QObject {
  Q_OBJECT

private slots:
  void rotation_data() {
    QTest::addColumn<dov::Coord>("c1");
    QTest::addColumn<dov::Coord>("c2");
    QTest::addColumn<float>("angle1");
    QTest::addColumn<float>("angle2");
    QTest::addColumn<dov::Coord>("expected1");
    QTest::addColumn<dov::Coord>("expected2");

    const float quarter = static_cast<float>(kPi / 2);
    QTest::newRow("quarter turn about z") << dov::Coord(10, 0, 0) << dov::Coord(10, 0, 1) << 0.f
                                          << quarter << dov::Coord(0, 10, 0)
                                          << dov::Coord(0, 10, 1);
    // Both points turn together in their vertical plane, away from the north pole.
    const double c = std::cos(0.1), s = std::sin(0.1);
    QTest::newRow("polar step") << dov::Coord(10, 0, 0) << dov::Coord(10, 0, 1) << 0.1f << 0.f
                                << dov::Coord(float(10 * c), 0, float(-10 * s))
                                << dov::Coord(float(10 * c + s), 0, float(c - 10 * s));
    // Past the north pole: the polar step is refused, the azimuth step still applies.
    QTest::newRow("past the north pole")
        << spherical(10, 0.05, 0) << spherical(11, 0.05, 0) << -0.06f << 0.5f
        << spherical(10, 0.05, 0.5) << spherical(11, 0.05, 0.5);
    QTest::newRow("within the margin of the north pole")
        << spherical(10, 0.05, 0) << spherical(11, 0.05, 0) << -0.0495f << 0.f
        << spherical(10, 0.05, 0) << spherical(11, 0.05, 0);
    QTest::newRow("past the south pole") << spherical(10, 3.1, 0) << spherical(11, 3.1, 0) << 0.05f
                                         << 0.f << spherical(10, 3.1, 0) << spherical(11, 3.1, 0);
    // The eye could move but its up-point would pass the pole: neither moves.
    QTest::newRow("one point at the pole holds both")
        << spherical(10, 0.5, 0) << spherical(2, 0.02, 0) << -0.03f << 0.f
        << spherical(10, 0.5, 0) << spherical(2, 0.02, 0);
    // An eye above its up-point takes the larger polar angle: the two are exchanged.
    const double r2 = std::sqrt(101.0);
    QTest::newRow("eye above its up-point")
        << dov::Coord(10, 0, 0) << dov::Coord(10, 0, -1) << 0.f << 0.f
        << dov::Coord(float(100 / r2), 0, float(-10 / r2)) << dov::Coord(float(r2), 0, 0);
    // Both points end on the azimuth of the up-point; on the z axis that azimuth is 0.
    QTest::newRow("up-point on the z axis") << dov::Coord(0, 10, 0) << dov::Coord(0, 0, 5) << 0.f
                                            << 0.f << dov::Coord(10, 0, 0) << dov::Coord(0, 0, 5);
    QTest::newRow("eye off the up-point's azimuth")
        << spherical(10, kPi / 2, 0.3) << spherical(10, kPi / 2 - 0.1, 0.2) << 0.f << 0.f
        << spherical(10, kPi / 2, 0.2) << spherical(10, kPi / 2 - 0.1, 0.2);
    // Negative y: the azimuth is measured the long way round, and is not wrapped after the step.
    QTest::newRow("negative y half turn") << dov::Coord(0, -10, 0) << dov::Coord(0, -10, 1)
                                          << 0.f << static_cast<float>(kPi) << dov::Coord(0, 10, 0)
                                          << dov::Coord(0, 10, 1);
  }

  void rotation() {
    QFETCH(dov::Coord, c1);
    QFETCH(dov::Coord, c2);
    QFETCH(float, angle1);
    QFETCH(float, angle2);
    QFETCH(dov::Coord, expected1);
    QFETCH(dov::Coord, expected2);
    const float rho1 = c1.norm(), rho2 = c2.norm();
    trans(c1, c2, angle1, angle2);
    QVERIFY2(near(c1, expected1), qPrintable(QStringLiteral("c1 = (%1, %2, %3)")
                                                 .arg(c1[0]).arg(c1[1]).arg(c1[2])));
    QVERIFY2(near(c2, expected2), qPrintable(QStringLiteral("c2 = (%1, %2, %3)")
                                                 .arg(c2[0]).arg(c2[1]).arg(c2[2])));
    QCOMPARE(qRound(c1.norm() * 1000), qRound(rho1 * 1000));
    QCOMPARE(qRound(c2.norm() * 1000), qRound(rho2 * 1000));
  }
};

QTEST_APPLESS_MAIN(TestSphericalRotation)
#include "tst_SphericalRotation.moc"
