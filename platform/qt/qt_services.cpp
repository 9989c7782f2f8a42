#include "platform/qt/qt_services.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QThread>
#include <QTime>
#include <QUrl>
#include <bit>
#include <cstdlib>

namespace qv {

double QtClock::secondsSinceMidnight() const {
  return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

void QtClock::sleepMilliseconds(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void StandardRandom::seed(double seed) {
  engine_.seed(std::bit_cast<uint64_t>(seed));
}

double StandardRandom::next() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
}

void QtEventPump::processPendingEvents() {
  QCoreApplication::processEvents();
}

void QtShell::open(const std::string& target) {
  QDesktopServices::openUrl(QUrl::fromUserInput(QString::fromStdString(target)));
}

std::string QtSpecialFolders::desktop() const {
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString();
}

std::string QtSpecialFolders::programFolder() const {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::optional<std::string> ProcessEnvironment::get(const std::string& name) const {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

}  // namespace qv
