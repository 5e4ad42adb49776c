/* The 26 letter buttons and the pop-up that shows and speaks the word of a letter. */
#ifndef QUIBBET_LETTERS_H
#define QUIBBET_LETTERS_H

#include <windows.h>

/* Reads the caption height and creates the letter font. */
void letters_start(void);
/* Creates the letter buttons A to Z on the main window. */
void letters_create(void);
/* The command of a letter button: opens its word's pop-up, or replaces the open one. */
void letters_command(WPARAM command);
/* A character typed to the main window: a letter acts as a click on its button, anything else closes the pop-up. */
void letters_typed(WPARAM character);
/* Closes the pop-up if one is open. */
void letters_close_popup(void);
/* Deletes the letter font. */
void letters_destroy(void);

LRESULT CALLBACK letter_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK popup_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
