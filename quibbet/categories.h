/* The word libraries: the configuration file, the category bar and the words of the chosen category. */
#ifndef QUIBBET_CATEGORIES_H
#define QUIBBET_CATEGORIES_H

#include <windows.h>

/* A picture or sound name: at most eight characters and the terminator. */
#define RESOURCE_NAME_SIZE 9
/* A word: at most 17 characters and the terminator. */
#define WORD_SIZE 18

/* Loads the first word library, before anything else of the window. */
void categories_open_first_library(void);
/* Creates the highlight brush and reads the configuration with its message boxes. */
void categories_read_configuration(void);
/* Lays out and creates the category buttons on the main window and chooses the first category. */
void categories_create_bar(void);
/* The arrow commands: the category left or right of the chosen one. */
void categories_step_left(void);
void categories_step_right(void);
/* Frees the library, the brush and the button pictures. */
void categories_destroy(void);

/* The chosen word library (NULL when it could not be loaded) and the word of letter 0 (A) to 25 (Z),
   empty when the library has none. */
HMODULE categories_library(void);
LPCSTR categories_word(int letter);

/* A word's picture: its first eight characters with each space made "0". */
void picture_name(LPCSTR word, char name[RESOURCE_NAME_SIZE]);
/* A word's sound: its characters up to the first space, at most eight. */
void sound_name(LPCSTR word, char name[RESOURCE_NAME_SIZE]);

LRESULT CALLBACK category_button_procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

#endif
