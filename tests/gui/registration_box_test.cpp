// A start in a home where the registration cannot write: one box says what
// could not be written and why, the send-to entry keeps its own box, and the
// window comes up all the same.

#include <QApplication>
#include <cstdlib>

#include "form_fixture.h"

namespace {

TEST_F(TFormTest, WhatCouldNotBeRegisteredIsToldInOneBox) {
  // A file where the data folder belongs stops every write below it, even root's.
  std::string blocked = Disk.MakeFile("home/.local", 1);
  std::string restore = std::getenv("XDG_DATA_HOME");  // the scratch home's, set for every test
  setenv("XDG_DATA_HOME", (blocked + "/share").c_str(), 1);
  Start();
  setenv("XDG_DATA_HOME", restore.c_str(), 1);

  ASSERT_EQ(Boxes.Shown.size(), 2u) << "one box for the types, one for the send-to entry";
  const TShownBox& types = Boxes.Shown[0];
  EXPECT_EQ(types.Caption, QApplication::applicationName().toStdString());
  EXPECT_EQ(types.Icon, QMessageBox::Critical);
  EXPECT_NE(types.Text.find("could not be registered"), std::string::npos) << types.Text;
  EXPECT_NE(types.Text.find(blocked), std::string::npos) << "names what could not be written: " << types.Text;
  EXPECT_NE(types.Text.find("Not a directory"), std::string::npos) << "and why: " << types.Text;
  EXPECT_EQ(Boxes.Shown[1].Text, "shortcut create failure!");
  EXPECT_EQ(ReadOut("Percent"), "---") << "the start went on";
}

}  // namespace
