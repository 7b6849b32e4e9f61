// What the binder dialogs share: building a form at the dialog placement
// origin, the entry checks and command bracket of the binder commands, and
// the remesh question and shell deletion before a binder is meshed again.
#pragma once

class DialogForm;
class Fl_Widget;

// The form built from the description at the placement origin, the
// placement pushed by its height + 20; null (nothing pushed) when it
// cannot be built.
DialogForm* open_binder_form(const char* name);
// Pops the placement, hides and deletes the form.
void close_binder_form(DialogForm* form);
Fl_Widget* binder_control(DialogForm* form, const char* id);
void set_binder_control_active(DialogForm* form, const char* id, bool active);

// Yes / No question `number` with the argument text: 1 Yes, 2 No.
int ask_binder_question(int number, const char* argument);

// The checks before a binder command: no command running, a current part,
// a DIE part holding elements (messages 101080, 101024 or 102755, 103543).
bool binder_command_may_start();
// Module state 19 with the other modules' menus locked, and the undo
// snapshot; the end undoes both.
void begin_binder_command(int mask, int help);
void end_binder_command();

// Empties the check marks and the highlight and redraws.
void clear_marks_highlight_redraw();

// Before a binder part is meshed: when it holds shells, question 104109
// (No: false); then the mesh-size dialog between before_dialog() and
// after_dialog() (Cancel: false); then the old shells deleted. The sizes
// come back swapped into order (max >= min).
bool confirm_binder_mesh(int part, float& max_size, float& min_size, void (*before_dialog)(void*),
                         void (*after_dialog)(void*), void* data);
// Makes the named binder part current (from the highest BINDER part when
// no name is set, a new one when there is none) and gives its index.
int take_binder_part_on_opening();
// After the binder part was deleted or left: the highest remaining BINDER
// part becomes the binder part and current; with none the name is emptied
// and a new one proposed. The new binder part, or -1.
int take_remaining_binder_part();
