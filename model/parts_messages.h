// Numbers of the messages of the Parts menu dialogs.
#pragma once

constexpr int MSG_READY = 100226;
constexpr int MSG_PARTS_SELECT = 100261;
constexpr int MSG_DELETE_NO_ROW = 100262;
constexpr int MSG_DELETE_IN_POST = 100263;
constexpr int MSG_DELETE_EDIT_BUSY = 100264;
constexpr int MSG_NAME_LENGTH = 100266;
constexpr int MSG_EDIT_ID_IN_USE = 100268;
constexpr int MSG_NAME_BLANK = 100269;
constexpr int MSG_EDIT_NAME_IN_USE = 100271;
constexpr int MSG_ID_RANGE = 100275;
constexpr int MSG_NAME_IN_USE = 100277;
constexpr int MSG_ID_IN_USE = 100279;
constexpr int MSG_NAME_ID_IN_USE = 100280;
constexpr int MSG_PART_CREATED = 100281;
constexpr int MSG_ALL_PARTS_ON = 100282;
constexpr int MSG_ALL_PARTS_OFF = 100283;
constexpr int MSG_NOTHING_TO_UNDO = 100284;
constexpr int MSG_PART_TABLE_FULL = 101265;
// Failures of the dialogs themselves.
constexpr int MSG_PARTS_NO_MEMORY = 119501;
constexpr int MSG_PARTS_NO_DIALOG = 119502;
