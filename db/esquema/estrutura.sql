-- The database as installed: the base layer that the dated migrations build on.
-- One statement per entry, each ending with a semicolon at the end of a line.

CREATE TABLE PARAM (
  DIR_TRABALHO        VARCHAR(60),
  DIR_IMAGEM          VARCHAR(60),
  HOST                CHAR(15),
  PORTA               VARCHAR(8),
  FORMA_ACESSO        CHAR(1),
  USUARIO             VARCHAR(30),
  SENHA               VARCHAR(60),
  MARGEM_INFERIOR     INTEGER,
  MARGEM_SUPERIOR     INTEGER,
  UTILIZA_LEITORA     CHAR(1),
  EXIGE_USUARIO_SENHA CHAR(1),
  DT_VERSAO           DATE,
  OCULTA_SENHA        CHAR(1)
);

CREATE TABLE USUARIO (
  COD_USUARIO         INTEGER,
  COD_PERFIL          INTEGER,
  NOME                VARCHAR(15),
  DT_INCLUSAO         DATE,
  DT_ATUALIZACAO      DATE,
  SENHA               VARCHAR(60),
  CANCELADO           VARCHAR(1),
  DT_CANCELAMENTO     DATE,
  AUTORIZA_PAGAMENTO  VARCHAR(1),
  AUTORIZA_SANGRIACX  VARCHAR(1)
);

CREATE UNIQUE INDEX USUARIO00 ON USUARIO (COD_USUARIO);

CREATE TABLE PERFIL (
  COD_PERFIL          INTEGER,
  DESCRICAO           VARCHAR(30)
);

CREATE TABLE TELAS (
  TELA                VARCHAR(20),
  DESCRICAO           VARCHAR(30),
  CONSULTA            VARCHAR(1),
  INCLUSAO            VARCHAR(1),
  ALTERACAO           VARCHAR(1),
  EXCLUSAO            VARCHAR(1)
);

CREATE TABLE TELAPERFIL (
  COD_PERFIL          INTEGER,
  TELA                VARCHAR(20),
  CONSULTA            VARCHAR(1),
  INCLUSAO            VARCHAR(1),
  ALTERACAO           VARCHAR(1),
  EXCLUSAO            VARCHAR(1)
);

CREATE UNIQUE INDEX TELAPERFIL00 ON TELAPERFIL (COD_PERFIL, TELA);

CREATE TABLE CONSULTA (
  COD_CONSULTA        INTEGER,
  DATA                DATE,
  HORA                TIME,
  DOCUMENTO           VARCHAR(14),
  DDD                 VARCHAR(3),
  TELEFONE            VARCHAR(10),
  RESULTADO           CHAR(1),
  RESULTADO_HTML      VARCHAR(60),
  TIPO_CONSULTA       INTEGER,
  PLACA               VARCHAR(10),
  AUTO_UF             VARCHAR(2),
  CMC7                VARCHAR(34),
  GRUPO1              VARCHAR(8),
  GRUPO2              VARCHAR(10),
  GRUPO3              VARCHAR(12),
  COMP                VARCHAR(3),
  BANCO               VARCHAR(3),
  AGENCIA             VARCHAR(4),
  CONTA_CORRENTE      VARCHAR(10),
  NUMERO              VARCHAR(8),
  DV                  VARCHAR(1),
  VALOR               NUMERIC(15,2),
  DT_VENCIMENTO       DATE,
  COD_USUARIO         INTEGER
);

CREATE TABLE BACKUP_LOG (
  DATA                DATE,
  INICIO              TIME,
  TERMINO             TIME,
  STATUS              VARCHAR(25),
  COD_USUARIO         INTEGER
);

CREATE GENERATOR G_COD_CONSULTA;

CREATE VIEW V_COD_CONSULTA (COD_CONSULTA) AS select gen_id(g_cod_consulta,1) from rdb$database;
